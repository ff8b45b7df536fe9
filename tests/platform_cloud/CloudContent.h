#pragma once

#include <filesystem>

#include "server/TempContentFolder.h"

namespace inkvale::test {

// A content folder for the cloud's tests: the shipped sign-in sheet and its art with the
// fixture scene beside it, so the tests see the sheet as it ships and nothing of the game's
// screens.
class CloudContent {
public:
    CloudContent() {
        const std::filesystem::path shipped(INKVALE_CONTENT_DIR);
        for (const char* part : {"prefabs/Cloud", "images/ui", "images/cloud"}) {
            copy(shipped / part, folder_.root() / part);
        }
        copy(std::filesystem::path(INKVALE_CLOUD_FIXTURES) / "scenes", folder_.root() / "scenes");
    }

    [[nodiscard]] const std::filesystem::path& root() const { return folder_.root(); }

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
