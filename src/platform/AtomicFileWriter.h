#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// Replaces a file so that a crash or a power cut at any moment leaves either the old or
// the new contents under the file's name, never a torn mix: the new bytes go to a
// temporary file in the same folder, are flushed and synced, and are renamed over the old
// file. The old file is first kept as the backup ("<name>.bak"), for a reader to fall back
// on when the main file turns out unreadable.
class AtomicFileWriter {
public:
    // What happens to the file being replaced.
    enum class Backup {
        // The current file becomes the backup (it was read fine, so it is a good copy).
        KEEP_CURRENT,
        // The backup stays as it is: the current file is known to be damaged.
        KEEP_EXISTING,
    };

    // Fails with a GameError naming the file and the system's reason. A failure leaves
    // the old file and its backup in place.
    static void write(const std::filesystem::path& file, std::string_view contents,
                      Backup backup = Backup::KEEP_CURRENT);

    // The whole file, or absent when it does not exist or cannot be read; `problem` (when
    // given) gets the reason for a file that exists but cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& file,
                                           std::string* problem = nullptr);

    static std::filesystem::path temporaryPath(const std::filesystem::path& file);
    static std::filesystem::path backupPath(const std::filesystem::path& file);
};

}  // namespace inkvale
