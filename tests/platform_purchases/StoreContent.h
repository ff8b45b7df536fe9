#pragma once

#include <filesystem>
#include <string>

#include "server/TempContentFolder.h"

namespace inkvale::test {

// A content folder for the store's tests: the shipped store (catalogue, sheet template and
// its art) with the fixture scenes beside it, so the tests see the store as it ships and
// nothing of the game's screens.
class StoreContent {
public:
    StoreContent() {
        const std::filesystem::path shipped(INKVALE_CONTENT_DIR);
        for (const char* part : {"store", "prefabs/Store", "images/ui", "images/store"}) {
            copy(shipped / part, folder_.root() / part);
        }
        copy(std::filesystem::path(INKVALE_PURCHASES_FIXTURES) / "scenes",
             folder_.root() / "scenes");
    }

    [[nodiscard]] const std::filesystem::path& root() const { return folder_.root(); }
    void addFile(const std::string& relative, const std::string& bytes) const {
        folder_.addFile(relative, bytes);
    }

private:
    static void copy(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    TempContentFolder folder_;
};

}  // namespace inkvale::test
