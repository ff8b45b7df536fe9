#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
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

    // What read accepts unless told otherwise: far above any file the game writes, far
    // below what a damaged or hostile file could cost in memory.
    static constexpr std::size_t DEFAULT_MAX_READ_BYTES = std::size_t{16} * 1024 * 1024;
    // No bound, for the game's own file it is about to replace.
    static constexpr std::size_t NO_READ_BOUND = std::numeric_limits<std::size_t>::max();

    // The whole file, or absent when it does not exist or cannot be read; `problem` (when
    // given) gets the reason for a file that exists but is not read, naming the file.
    // Only a regular file of at most `maxBytes` bytes is read: a pipe (which would block
    // the start for ever), a device (a link to /dev/zero never ends), a folder or a file
    // over the bound is refused without reading any of it.
    static std::optional<std::string> read(const std::filesystem::path& file,
                                           std::string* problem = nullptr,
                                           std::size_t maxBytes = DEFAULT_MAX_READ_BYTES);

    static std::filesystem::path temporaryPath(const std::filesystem::path& file);
    static std::filesystem::path backupPath(const std::filesystem::path& file);
};

}  // namespace inkvale
