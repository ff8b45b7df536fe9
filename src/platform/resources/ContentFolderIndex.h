#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentFiles.h"

namespace inkvale {

// The listings of content folders, each asked of the ContentFiles once: the content is
// read-only while the game runs, so a folder's entries never change under us.
class ContentFolderIndex {
public:
    explicit ContentFolderIndex(const ContentFiles& files) : files_(&files) {}

    // The entry names directly inside a folder ("" is the content root), sorted by bytes.
    // A folder that cannot be listed fails with the ContentFiles' GameError.
    [[nodiscard]] const std::vector<std::string>& entries(const std::string& folder);

    // Whether the path names a folder.
    [[nodiscard]] bool isFolder(const std::string& path);

    [[nodiscard]] const ContentFiles& files() const noexcept { return *files_; }

private:
    const ContentFiles* files_;
    std::map<std::string, std::vector<std::string>, std::less<>> listings_;
    std::map<std::string, bool, std::less<>> folders_;
};

}  // namespace inkvale
