#include "AtomicFileWriter.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GameError.h"

namespace inkvale {

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& file, int error) {
    throw GameError(std::string("Can't ") + std::string(what) + " " + file.string() + ": " +
                    systemReason(error));
}

// Closes the descriptor when the write gives up half way.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    // Closes now, so a failing close (data that never reached the disk) is seen.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void writeAll(int fd, std::string_view contents, const std::filesystem::path& file) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t result = ::write(fd, contents.data() + written, contents.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write", file, errno);
        }
        written += static_cast<std::size_t>(result);
    }
}

void writeSynced(const std::filesystem::path& file, std::string_view contents) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        fail("create", file, errno);
    }
    writeAll(fd.get(), contents, file);
    if (::fsync(fd.get()) != 0) {
        fail("sync", file, errno);
    }
    if (fd.close() != 0) {
        fail("close", file, errno);
    }
}

// Makes the renames inside the folder durable too. A folder that cannot be synced (some
// file systems refuse) is no reason to fail a write whose data is already on disk.
void syncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

// The current file becomes the backup while it stays in place under its own name: a hard
// link where the file system has them, a synced copy elsewhere.
void keepAsBackup(const std::filesystem::path& file) {
    const std::filesystem::path backup = AtomicFileWriter::backupPath(file);
    std::error_code error;
    std::filesystem::remove(backup, error);
    if (error) {
        throw GameError("Can't remove the old backup " + backup.string() + ": " + error.message());
    }
    std::filesystem::create_hard_link(file, backup, error);
    if (!error) {
        return;
    }
    std::string problem;
    const std::optional<std::string> current =
        AtomicFileWriter::read(file, &problem, AtomicFileWriter::NO_READ_BOUND);
    if (!current) {
        throw GameError("Can't keep " + file.string() + " as a backup: " + problem);
    }
    writeSynced(backup, *current);
}

// What stands under a name instead of a regular file, for the message that refuses it.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe (FIFO)";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something";
}

}  // namespace

std::filesystem::path AtomicFileWriter::temporaryPath(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    path += ".tmp";
    return path;
}

std::filesystem::path AtomicFileWriter::backupPath(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    path += ".bak";
    return path;
}

void AtomicFileWriter::write(const std::filesystem::path& file, std::string_view contents,
                             Backup backup) {
    const std::filesystem::path temporary = temporaryPath(file);
    try {
        writeSynced(temporary, contents);
        std::error_code error;
        if (backup == Backup::KEEP_CURRENT && std::filesystem::is_regular_file(file, error)) {
            keepAsBackup(file);
        }
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            fail("rename " + temporary.string() + " to", file, errno);
        }
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    syncFolder(file.parent_path());
}

std::optional<std::string> AtomicFileWriter::read(const std::filesystem::path& file,
                                                  std::string* problem, std::size_t maxBytes) {
    const auto refuse = [problem](std::string reason) -> std::optional<std::string> {
        if (problem != nullptr) {
            *problem = std::move(reason);
        }
        return std::nullopt;
    };
    // Opened without waiting, so a pipe under the name gives its descriptor at once instead
    // of blocking the start until some writer appears; what was opened is then checked on the
    // descriptor itself, so nothing swapped in after a look at the name is read.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        // Nothing under the name, or a file where a folder of the path should be.
        if (error == ENOENT || error == ENOTDIR) {
            return std::nullopt;
        }
        return refuse("can't open " + file.string() + ": " + systemReason(error));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return refuse("can't open " + file.string() + ": " + systemReason(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(file.string() + " is " + kindOf(status.st_mode) +
                      ", not a regular file; it is not read");
    }
    const std::string tooLarge =
        file.string() + " is larger than " + std::to_string(maxBytes) + " bytes; it is not read";
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxBytes) {
        return refuse(tooLarge);
    }
    // Pieces up to one byte past the bound: the file may grow while it is read.
    std::string contents;
    contents.reserve(static_cast<std::size_t>(size));
    std::array<char, std::size_t{64} * 1024U> piece{};
    while (contents.size() <= maxBytes) {
        const ssize_t got = ::read(fd.get(), piece.data(), piece.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refuse("can't read " + file.string() + ": " + systemReason(errno));
        }
        if (got == 0) {
            return contents;
        }
        contents.append(piece.data(), static_cast<std::size_t>(got));
    }
    return refuse(tooLarge);
}

}  // namespace inkvale
