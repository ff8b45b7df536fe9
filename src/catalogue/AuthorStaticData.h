#pragma once

#include <string_view>
#include <vector>

#include "catalogue/AuthorData.h"

namespace inkvale {

// The writers' profiles, read once per process on first use from
// catalogue/authors.json below PathProvider's content folder.
class AuthorStaticData {
public:
    [[nodiscard]] static const std::vector<AuthorData>& data();

    // The first profile whose interAuthorName equals the key. Fails with a GameError
    // "Author " + key + " not set" when there is none.
    [[nodiscard]] static const AuthorData& getAuthorData(std::string_view authorKey);
};

}  // namespace inkvale
