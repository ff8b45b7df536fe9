#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFileWriter.h"

namespace inkvale {

// The game's persistent data folder as the subsystems see it: the settings file, the event
// queue, the download cache. Paths are relative to the folder, written with "/" and taken as
// UTF-8 bytes.
//
// Every operation refuses, with a GameError naming the path and the folder, a path that would
// leave the folder (absolute, a drive name, a ".." component; see
// DiskContentFiles::isSafeRelativePath) and, where a file is meant, a path with no name at its
// end. Cache names are built from download addresses, and a fault there must not reach the
// rest of the disk.
class DataFolder {
public:
    // What reading a file found.
    struct Read {
        enum class Outcome {
            // `bytes` holds the whole file.
            READ,
            // Nothing under that name: a first start, or a file never written.
            MISSING,
            // A file larger than the caller's bound; none of it was read.
            TOO_LARGE,
            // Something under that name that is no readable regular file (a folder, a device,
            // a file the system refuses to open).
            UNREADABLE,
        };
        Outcome outcome = Outcome::MISSING;
        std::string bytes;
        // For TOO_LARGE and UNREADABLE: what is wrong, naming the file.
        std::string problem;
    };

    virtual ~DataFolder() = default;

    // The whole file when it is a regular file of at most `maxBytes` bytes. A file over the
    // bound is not read at all, so a damaged or hostile file costs no memory.
    [[nodiscard]] virtual Read readFile(std::string_view relativePath,
                                        std::size_t maxBytes) const = 0;

    // Replaces the file so that a crash leaves the old or the new bytes, never a mix, with the
    // backup kept as AtomicFileWriter keeps it (backupPath). The folder the file is in must
    // exist. GameError naming the file and the reason; a failure leaves the old file and its
    // backup in place.
    virtual void writeFile(std::string_view relativePath, std::string_view bytes,
                           AtomicFileWriter::Backup backup) = 0;

    // Removes a file (never a folder). True when nothing is left under that name, a file that
    // was not there included; false when the name stays taken.
    virtual bool removeFile(std::string_view relativePath) = 0;

    // Renames what stands under `relativePath` (a file, or a folder or anything else in a
    // file's place) to `newPath` in the same data folder; side files such as the backup keep
    // their names. Nothing is ever replaced: GameError naming both paths and the reason when
    // nothing has the old name, the new one is taken, there is no folder for it, or the
    // folder is read-only.
    virtual void rename(std::string_view relativePath, std::string_view newPath) = 0;

    // Moves a damaged file out of the way of the next write and keeps it for a look: renamed
    // to "<path>.damaged", or "<path>.damaged.2", ".3"... when that is taken, so an earlier
    // damaged copy is never replaced. The new path; GameError as rename and listFolder.
    std::string setAside(std::string_view relativePath);

    // Makes the folder and the folders above it. True when the folder is there afterwards.
    virtual bool makeFolder(std::string_view relativePath) = 0;

    // The names directly inside the folder ("" is the data folder itself), sorted by their
    // bytes. GameError naming the folder when it cannot be listed, a missing one included.
    [[nodiscard]] virtual std::vector<std::string> listFolder(
        std::string_view relativePath) const = 0;

    // The path as messages show it: the full path for a folder on disk.
    [[nodiscard]] virtual std::string shownPath(std::string_view relativePath) const = 0;

    // "<path>.bak": where writeFile keeps the previous good copy.
    [[nodiscard]] static std::string backupPath(std::string_view relativePath);
    // The name setAside gives a file: "<path>.damaged" for the first copy, then
    // "<path>.damaged.2" and so on.
    [[nodiscard]] static std::string setAsidePath(std::string_view relativePath, int copy);

protected:
    // GameError naming the path and `shownRoot` unless the path may be used below the folder;
    // `isFile` also asks for a name at its end.
    static void requireUsablePath(std::string_view relativePath, bool isFile,
                                  std::string_view shownRoot);
};

}  // namespace inkvale
