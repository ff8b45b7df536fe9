/*
 * Keeps the authors' table in the current Process's state and finds profiles in it by a linear
 * search.
 */
#include "AuthorStaticData.h"

#include <optional>
#include <string>

#include "catalogue/CatalogueFileReader.h"
#include "catalogue/PathProvider.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {
// The optional tells "not read yet" from a file that lists no authors, which is not read again.
struct AuthorTables {
    std::optional<std::vector<AuthorData>> data;
};
}  // namespace

const std::vector<AuthorData>& AuthorStaticData::data() {
    auto& tables = Process::current().state<AuthorTables>();
    if (!tables.data) {
        // A read that throws leaves the optional empty, so the next call tries again.
        tables.data =
            CatalogueFileReader::readAuthors(DiskContentFiles(PathProvider::streamingAssetsPath()));
    }
    return *tables.data;
}

const AuthorData& AuthorStaticData::getAuthorData(std::string_view authorKey) {
    for (const AuthorData& author : data()) {
        if (author.interAuthorName == authorKey) {
            return author;
        }
    }
    throw GameError("Author " + std::string(authorKey) + " not set");
}

}  // namespace inkvale
