#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"

namespace inkvale::test {

// A data folder in memory whose writes a test can make fail the way a full disk makes the
// disk folder's fail: a GameError naming the file and the system's reason, nothing changed.
// Read-only (a locked folder) is the memory folder's own switch, through folder().
class FailingDataFolder final : public DataFolder {
public:
    // The system's text for a full disk, as the disk folder's writer quotes it.
    [[nodiscard]] static std::string noSpace() { return std::generic_category().message(ENOSPC); }

    // Every write fails with `reason` until failWrites("") is called.
    void failWrites(std::string reason) { failure_ = std::move(reason); }
    [[nodiscard]] MemoryDataFolder& folder() { return folder_; }
    // The files written, in order; a failed write is not among them but is counted.
    [[nodiscard]] const std::vector<std::string>& writes() const { return writes_; }
    [[nodiscard]] int attempts() const { return attempts_; }

    [[nodiscard]] Read readFile(std::string_view relativePath,
                                std::size_t maxBytes) const override {
        return folder_.readFile(relativePath, maxBytes);
    }
    void writeFile(std::string_view relativePath, std::string_view bytes,
                   AtomicFileWriter::Backup backup) override {
        ++attempts_;
        if (!failure_.empty()) {
            throw GameError("Can't write " + shownPath(relativePath) + ": " + failure_);
        }
        folder_.writeFile(relativePath, bytes, backup);
        writes_.emplace_back(relativePath);
    }
    bool removeFile(std::string_view relativePath) override {
        return failure_.empty() && folder_.removeFile(relativePath);
    }
    void rename(std::string_view relativePath, std::string_view newPath) override {
        if (!failure_.empty()) {
            throw GameError("Can't rename " + shownPath(relativePath) + ": " + failure_);
        }
        folder_.rename(relativePath, newPath);
    }
    bool makeFolder(std::string_view relativePath) override {
        return failure_.empty() && folder_.makeFolder(relativePath);
    }
    [[nodiscard]] std::vector<std::string> listFolder(
        std::string_view relativePath) const override {
        return folder_.listFolder(relativePath);
    }
    [[nodiscard]] std::string shownPath(std::string_view relativePath) const override {
        return folder_.shownPath(relativePath);
    }

private:
    MemoryDataFolder folder_;
    std::string failure_;
    std::vector<std::string> writes_;
    int attempts_ = 0;
};

}  // namespace inkvale::test
