#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DataFolder.h"

namespace inkvale {

// A data folder held in memory, for tests. It behaves as the disk one does for what the game
// asks of a data folder: the same paths are refused, a file is written only into a folder that
// exists, the backup is kept the same way, and a folder is neither read nor removed as a file.
// Paths are compared after dropping empty and "." components, as the disk would resolve them.
// A test can make the folder read-only to see what a full or locked disk does to the game.
class MemoryDataFolder final : public DataFolder {
public:
    // `shownRoot` stands for the folder in messages.
    explicit MemoryDataFolder(std::string shownRoot = "(memory data folder)");

    [[nodiscard]] Read readFile(std::string_view relativePath, std::size_t maxBytes) const override;
    void writeFile(std::string_view relativePath, std::string_view bytes,
                   AtomicFileWriter::Backup backup) override;
    bool removeFile(std::string_view relativePath) override;
    void rename(std::string_view relativePath, std::string_view newPath) override;
    bool makeFolder(std::string_view relativePath) override;
    [[nodiscard]] std::vector<std::string> listFolder(std::string_view relativePath) const override;
    [[nodiscard]] std::string shownPath(std::string_view relativePath) const override;

    // Puts a file in place as it is, making its folders: what an earlier run or another build
    // left behind. Refuses the paths the folder refuses.
    void addFile(std::string_view relativePath, std::string bytes);
    // While read-only, writes fail with a GameError, no folder is made and no file removed.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The file's bytes, or null; for a test to look at what the game wrote.
    [[nodiscard]] const std::string* file(std::string_view relativePath) const;

private:
    // The path with empty and "." components dropped; GameError for a refused one.
    [[nodiscard]] std::string keyOf(std::string_view relativePath, bool isFile) const;
    [[nodiscard]] bool isFolder(std::string_view key) const;
    void addFolders(std::string_view key);

    std::string shownRoot_;
    std::map<std::string, std::string, std::less<>> files_;
    // Every folder below the root; the root ("") always exists.
    std::set<std::string, std::less<>> folders_;
    bool readOnly_ = false;
};

}  // namespace inkvale
