/*
 * Carries out the data folder's reads, writes, renames, removals and listings below one root. The
 * operations turn their relative names into full paths through pathOf, which raises a GameError
 * for a refused one; shownPath takes refused names too, as it only makes text for messages. Other
 * failures reach the caller in different ways: readFile puts them in the outcome, removeFile and
 * makeFolder return false, and rename and listFolder throw.
 */
#include "DiskDataFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>

#include "DiskContentFiles.h"
#include "GameError.h"

namespace inkvale {

namespace {

// Takes no bytes, so what was read before a failure is not passed on with it.
DataFolder::Read failedRead(DataFolder::Read::Outcome outcome, std::string problem) {
    DataFolder::Read read;
    read.outcome = outcome;
    read.problem = std::move(problem);
    return read;
}

}  // namespace

DiskDataFolder::DiskDataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DiskDataFolder::pathOf(std::string_view relativePath, bool isFile) const {
    requireUsablePath(relativePath, isFile, DiskContentFiles::utf8Text(root_));
    // An empty path that passed the check means the root, returned without the trailing separator
    // a join would add.
    return relativePath.empty() ? root_ : root_ / DiskContentFiles::utf8Path(relativePath);
}

std::string DiskDataFolder::shownPath(std::string_view relativePath) const {
    if (relativePath.empty()) {
        return DiskContentFiles::utf8Text(root_);
    }
    // A refused path is appended as plain text: joining "/x" as a path would replace the root, and
    // the message would no longer show where the name was used.
    if (!DiskContentFiles::isSafeRelativePath(relativePath)) {
        return DiskContentFiles::utf8Text(root_) + "/" + std::string(relativePath);
    }
    return DiskContentFiles::utf8Text(root_ / DiskContentFiles::utf8Path(relativePath));
}

DataFolder::Read DiskDataFolder::readFile(std::string_view relativePath,
                                          std::size_t maxBytes) const {
    using Outcome = Read::Outcome;
    const std::filesystem::path file = pathOf(relativePath, true);
    const std::string shown = DiskContentFiles::utf8Text(file);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // The type is looked at before the error, because a missing file may set the error too. It is
    // no failure: a default Read goes back, with no problem text. status follows links, so a link
    // to nothing counts as missing.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (error) {
        return failedRead(Outcome::UNREADABLE, "can't open " + shown + ": " + error.message());
    }
    if (!std::filesystem::is_regular_file(status)) {
        return failedRead(Outcome::UNREADABLE, shown + " is not a regular file");
    }
    const std::string tooLarge = shown + " is larger than " + std::to_string(maxBytes) + " bytes";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A quick refusal that spares reading a large file. A failed size query does not matter here,
    // as the loop below keeps the bound by itself.
    if (!error && size > maxBytes) {
        return failedRead(Outcome::TOO_LARGE, tooLarge);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return failedRead(Outcome::UNREADABLE,
                          "can't open " + shown + ": " + std::generic_category().message(errno));
    }
    // Read in pieces up to one byte past the bound: the size asked above may be stale.
    Read read;
    read.outcome = Outcome::READ;
    if (!error) {
        read.bytes.reserve(static_cast<std::size_t>(size));
    }
    // The extra byte tells a full file from one too large: with a bound of 100, up to 101 bytes
    // are read, so 100 bytes pass and a file grown to 150 stops at 101 and is refused. At the
    // largest size_t adding one would wrap to 0 and nothing would be read.
    const std::size_t limit =
        maxBytes < std::numeric_limits<std::size_t>::max() ? maxBytes + 1 : maxBytes;
    std::array<char, std::size_t{64} * 1024U> piece{};
    while (read.bytes.size() < limit) {
        const std::size_t wanted = std::min(piece.size(), limit - read.bytes.size());
        in.read(piece.data(), static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(in.gcount());
        read.bytes.append(piece.data(), got);
        // Less than was asked for means the end of the file or a failure; bad() below tells them
        // apart, since reaching the end sets only the eof and fail bits.
        if (got < wanted) {
            break;
        }
    }
    if (in.bad()) {
        return failedRead(Outcome::UNREADABLE, "can't read " + shown);
    }
    if (read.bytes.size() > maxBytes) {
        return failedRead(Outcome::TOO_LARGE, tooLarge);
    }
    return read;
}

void DiskDataFolder::writeFile(std::string_view relativePath, std::string_view bytes,
                               AtomicFileWriter::Backup backup) {
    AtomicFileWriter::write(pathOf(relativePath, true), bytes, backup);
}

bool DiskDataFolder::removeFile(std::string_view relativePath) {
    const std::filesystem::path file = pathOf(relativePath, true);
    std::error_code error;
    // Looks at the name itself and not at what a link points to, so a link to nothing can still be
    // removed. A name that is already gone counts as success.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return true;
    }
    // Folders are turned away here because filesystem::remove would delete an empty one.
    if (error || std::filesystem::is_directory(status)) {
        return false;
    }
    std::filesystem::remove(file, error);
    return !error;
}

// Moves an entry only to a name that is free. The checks up front exist to give a clear reason;
// the rename itself, with its no-replace flag, is what refuses a name taken after them.
void DiskDataFolder::rename(std::string_view relativePath, std::string_view newPath) {
    const std::filesystem::path from = pathOf(relativePath, true);
    const std::filesystem::path to = pathOf(newPath, true);
    const auto failure = [&from, &to](const std::string& reason) {
        return GameError("Can't rename " + DiskContentFiles::utf8Text(from) + " to " +
                         DiskContentFiles::utf8Text(to) + ": " + reason);
    };
    std::error_code error;
    if (std::filesystem::symlink_status(from, error).type() ==
        std::filesystem::file_type::not_found) {
        throw failure("nothing has that name");
    }
    const std::filesystem::file_status target = std::filesystem::symlink_status(to, error);
    // A failed query also ends here, since its type is not not_found either; the error's own
    // message is then used in place of "that name is taken".
    if (target.type() != std::filesystem::file_type::not_found) {
        throw failure(error ? error.message() : std::string("that name is taken"));
    }
    // Missing parent folders are not made here; makeFolder has to come first.
    if (!std::filesystem::is_directory(to.parent_path(), error)) {
        throw failure("there is no folder " + DiskContentFiles::utf8Text(to.parent_path()));
    }
    // A link under the old name moves as a link, whatever it points to. A file system without
    // the no-replace flag gets a plain rename: the name was free a moment ago, and nothing but
    // the game writes here.
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
        result = ::rename(from.c_str(), to.c_str());
    }
    if (result != 0) {
        throw failure(errno == EEXIST ? std::string("that name is taken")
                                      : std::generic_category().message(errno));
    }
}

bool DiskDataFolder::makeFolder(std::string_view relativePath) {
    const std::filesystem::path folder = pathOf(relativePath, false);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already existed, so its result is
    // not used. Asking afterwards gives true for a folder new or old, and false when making it
    // failed or a file has the name.
    return std::filesystem::is_directory(folder, error);
}

std::vector<std::string> DiskDataFolder::listFolder(std::string_view relativePath) const {
    const std::filesystem::path folder = pathOf(relativePath, false);
    const auto failure = [&folder](const std::error_code& error) {
        return GameError("Data folder " + DiskContentFiles::utf8Text(folder) +
                         " cannot be listed: " + error.message());
    };
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        throw failure(error);
    }
    std::vector<std::string> names;
    // Covers the direct entries, files and folders alike, without going deeper. A failed step ends
    // the loop as the last entry would, so the check after it keeps a partial list from being
    // returned as whole.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        names.push_back(DiskContentFiles::utf8Text(entries->path().filename()));
    }
    if (error) {
        throw failure(error);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace inkvale
