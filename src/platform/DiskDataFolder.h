#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "DataFolder.h"

namespace inkvale {

// The data folder on disk. Files are replaced through AtomicFileWriter; reads open regular
// files only (a device or a pipe under a data name would never end) and stop one byte past
// the caller's bound.
class DiskDataFolder final : public DataFolder {
public:
    explicit DiskDataFolder(std::filesystem::path root);

    [[nodiscard]] Read readFile(std::string_view relativePath, std::size_t maxBytes) const override;
    void writeFile(std::string_view relativePath, std::string_view bytes,
                   AtomicFileWriter::Backup backup) override;
    bool removeFile(std::string_view relativePath) override;
    void rename(std::string_view relativePath, std::string_view newPath) override;
    bool makeFolder(std::string_view relativePath) override;
    [[nodiscard]] std::vector<std::string> listFolder(std::string_view relativePath) const override;
    [[nodiscard]] std::string shownPath(std::string_view relativePath) const override;

    [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }

    // The full path of a file or folder below the root; GameError for a refused path.
    [[nodiscard]] std::filesystem::path pathOf(std::string_view relativePath, bool isFile) const;

private:
    std::filesystem::path root_;
};

}  // namespace inkvale
