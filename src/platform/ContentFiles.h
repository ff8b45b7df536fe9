#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

// Read-only access to the game's shipped content (the streaming-assets folder). Paths are
// relative to that folder, written with "/" and taken as UTF-8 bytes, so a file name with
// Cyrillic letters is found as it is spelled in the data.
class ContentFiles {
public:
    virtual ~ContentFiles() = default;

    // The file's bytes. Fails with a GameError naming the path when it cannot be read.
    [[nodiscard]] virtual std::string readFile(std::string_view relativePath) const = 0;

    // Whether a folder exists at that path. A path the implementation refuses is no folder.
    [[nodiscard]] virtual bool directoryExists(std::string_view relativePath) const = 0;

    // The names of the entries directly inside the folder, sorted by their bytes. Fails
    // with a GameError naming the path when the folder cannot be listed.
    [[nodiscard]] virtual std::vector<std::string> listDirectory(
        std::string_view relativePath) const = 0;
};

}  // namespace inkvale
