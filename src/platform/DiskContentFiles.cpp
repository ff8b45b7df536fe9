/*
 * Reads content files and lists folders below one root folder fixed at construction, taking
 * relative names in UTF-8. A name becomes a disk path in resolve, which checks it with
 * isSafeRelativePath and raises a GameError for a refused one. The check looks at the text alone,
 * before the disk is asked anything. No other state is kept, so each call asks the disk afresh.
 */
#include "DiskContentFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "GameError.h"

namespace inkvale {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

DiskContentFiles::DiskContentFiles(std::filesystem::path root) : root_(std::move(root)) {}

bool DiskContentFiles::isSafeRelativePath(std::string_view relativePath) {
    // Windows does not count "/x" as absolute, since it names no drive, so the test at the end
    // would let it by there, and joining it would drop the root's folders.
    if (!relativePath.empty() && (relativePath.front() == '/' || relativePath.front() == '\\')) {
        return false;
    }
    // The system takes a path as text ended by a zero byte, so it would open a shorter name than
    // the one checked here.
    if (relativePath.find('\0') != std::string_view::npos) {
        return false;
    }
    // "C:x" is relative to a drive's current folder on Windows: below no root of ours.
    if (relativePath.find(':') != std::string_view::npos) {
        return false;
    }
    // Compares whole components: "a/../b" yields "a", then ".." from positions 2 to 4, and is
    // refused, while "a..b" is one component and passes. With "a/" the last begin equals the size,
    // which substr still accepts as an empty piece.
    std::size_t begin = 0;
    while (begin <= relativePath.size()) {
        const std::size_t end = relativePath.find_first_of("/\\", begin);
        const std::size_t stop = end == std::string_view::npos ? relativePath.size() : end;
        if (relativePath.substr(begin, stop - begin) == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        begin = end + 1;
    }
    return !utf8Path(relativePath).is_absolute();
}

std::filesystem::path DiskContentFiles::resolve(std::string_view relativePath) const {
    if (!isSafeRelativePath(relativePath)) {
        throw GameError("Content path " + inQuotes(relativePath) +
                        " is refused: it must stay inside the content folder " +
                        inQuotes(utf8Text(root_)));
    }
    // Joining an empty path would add a trailing separator to the root.
    return relativePath.empty() ? root_ : root_ / utf8Path(relativePath);
}

std::string DiskContentFiles::readFile(std::string_view relativePath) const {
    const std::filesystem::path path = resolve(relativePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw GameError("Content file " + inQuotes(relativePath) + " not found in " +
                        inQuotes(utf8Text(root_)));
    }
    // One read into a string of the file's size: a character-by-character copy took three
    // times as long on a long quest file.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes;
    // The file was opened at its end, so tellg gives its size, or -1 on failure. An empty file
    // needs no read and gives an empty string.
    if (in.is_open()) {
        const std::streamoff size = in.tellg();
        if (size < 0) {
            in.setstate(std::ios::badbit);
        } else if (size > 0) {
            in.seekg(0);
            bytes.resize(static_cast<std::size_t>(size));
            in.read(bytes.data(), size);
            // A short read sets only the eof and fail bits, which bad() does not see, so it is
            // marked bad here. Otherwise the unread tail would come back as zero bytes.
            if (in.gcount() != size) {
                in.setstate(std::ios::badbit);
            }
        }
    }
    if (in.bad() || !in.is_open()) {
        throw GameError("Content file " + inQuotes(relativePath) + " in " +
                        inQuotes(utf8Text(root_)) + " cannot be read");
    }
    return bytes;
}

bool DiskContentFiles::directoryExists(std::string_view relativePath) const {
    // Asked before resolve, which would throw: a refused path is answered with false.
    if (!isSafeRelativePath(relativePath)) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_directory(resolve(relativePath), error);
}

std::vector<std::string> DiskContentFiles::listDirectory(std::string_view relativePath) const {
    const std::filesystem::path path = resolve(relativePath);
    std::error_code error;
    std::filesystem::directory_iterator entries(path, error);
    if (error) {
        throw GameError("Content folder " + inQuotes(relativePath) + " in " +
                        inQuotes(utf8Text(root_)) + " cannot be listed: " + error.message());
    }
    std::vector<std::string> names;
    // A failed increment turns the iterator into the end iterator, so the loop stops by itself and
    // the error has to be looked at after it.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        names.push_back(utf8Text(entries->path().filename()));
    }
    if (error) {
        throw GameError("Content folder " + inQuotes(relativePath) + " in " +
                        inQuotes(utf8Text(root_)) + " cannot be listed: " + error.message());
    }
    // The system lists entries in no set order; sorting by bytes makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// A path built from plain char would be read in the native encoding, which on Windows need not be
// UTF-8; char8_t states the encoding.
std::filesystem::path DiskContentFiles::utf8Path(std::string_view text) {
    std::u8string bytes;
    bytes.reserve(text.size());
    for (const char c : text) {
        bytes.push_back(static_cast<char8_t>(c));
    }
    return {bytes};
}

std::string DiskContentFiles::utf8Text(const std::filesystem::path& path) {
    const std::u8string bytes = path.u8string();
    std::string text;
    text.reserve(bytes.size());
    for (const char8_t c : bytes) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

}  // namespace inkvale
