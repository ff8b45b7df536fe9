#include "AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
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
    const std::optional<std::string> current = AtomicFileWriter::read(file, &problem);
    if (!current) {
        throw GameError("Can't keep " + file.string() + " as a backup: " + problem);
    }
    writeSynced(backup, *current);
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
                                                  std::string* problem) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (problem != nullptr) {
            *problem = "can't open " + file.string() + ": " + systemReason(errno);
        }
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        if (problem != nullptr) {
            *problem = "can't read " + file.string();
        }
        return std::nullopt;
    }
    return std::move(contents).str();
}

}  // namespace inkvale
