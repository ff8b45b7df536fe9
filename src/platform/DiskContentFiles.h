#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ContentFiles.h"

namespace inkvale {

// Content files in a folder on disk. Names come from data (a scenario's file name, an image
// name), so a path is refused unless it stays below the root: no absolute paths, no ".."
// components, nothing empty where a name is needed.
class DiskContentFiles final : public ContentFiles {
public:
    explicit DiskContentFiles(std::filesystem::path root);

    [[nodiscard]] std::string readFile(std::string_view relativePath) const override;
    [[nodiscard]] bool directoryExists(std::string_view relativePath) const override;
    [[nodiscard]] std::vector<std::string> listDirectory(
        std::string_view relativePath) const override;

    [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }

    // Whether a relative path may be opened below the root: not absolute, no drive or root
    // name, no ".." component (either slash counts as a separator, so a Windows build is
    // just as safe). The empty path names the root itself.
    [[nodiscard]] static bool isSafeRelativePath(std::string_view relativePath);

    // A path of UTF-8 bytes and back, whatever the platform's native encoding is: the game
    // names its files in UTF-8.
    [[nodiscard]] static std::filesystem::path utf8Path(std::string_view text);
    [[nodiscard]] static std::string utf8Text(const std::filesystem::path& path);

private:
    // The full path below the root; fails with a GameError for a refused path.
    [[nodiscard]] std::filesystem::path resolve(std::string_view relativePath) const;

    std::filesystem::path root_;
};

}  // namespace inkvale
