#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ContentFiles.h"

namespace inkvale {

// Content files held in memory, for tests: a file's path makes each of its parent folders
// exist, and empty folders can be added. Counts what was asked of it, so a test can tell
// whether a folder was listed or a file read once or again.
class MemoryContentFiles final : public ContentFiles {
public:
    // Adds or replaces the file at that "/"-separated path.
    void addFile(std::string_view relativePath, std::string bytes);
    void addDirectory(std::string_view relativePath);
    void removeFile(std::string_view relativePath);

    [[nodiscard]] std::string readFile(std::string_view relativePath) const override;
    [[nodiscard]] bool directoryExists(std::string_view relativePath) const override;
    [[nodiscard]] std::vector<std::string> listDirectory(
        std::string_view relativePath) const override;

    // How often each path was read, checked or listed, refused calls included.
    [[nodiscard]] int reads(std::string_view relativePath) const;
    [[nodiscard]] int directoryChecks(std::string_view relativePath) const;
    [[nodiscard]] int listings(std::string_view relativePath) const;

private:
    std::map<std::string, std::string, std::less<>> files_;
    std::set<std::string, std::less<>> directories_;
    // Counting is bookkeeping of the fake, not content: reading stays const.
    mutable std::map<std::string, int, std::less<>> reads_;
    mutable std::map<std::string, int, std::less<>> directoryChecks_;
    mutable std::map<std::string, int, std::less<>> listings_;
};

}  // namespace inkvale
