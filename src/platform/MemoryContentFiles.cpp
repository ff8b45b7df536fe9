/*
 * Keeps file contents and folder names in two ordered containers, under the exact path text given,
 * with no normalising. Adding a file or folder also records the folders above it, so queries can
 * go by plain membership; the root, the empty path, exists without being recorded. Each query
 * counts itself before it looks anything up, which is why refused calls show in the counts.
 */
#include "MemoryContentFiles.h"

#include <algorithm>
#include <utility>

#include "GameError.h"

namespace inkvale {

namespace {

// Uses find(), as operator[] would add a zero entry and needs a mutable map.
int countOf(const std::map<std::string, int, std::less<>>& counts, std::string_view path) {
    const auto it = counts.find(path);
    return it == counts.end() ? 0 : it->second;
}

void count(std::map<std::string, int, std::less<>>& counts, std::string_view path) {
    ++counts[std::string(path)];
}

// The folder part of a path, "" for a name directly in the root.
std::string_view parentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// The first component of `path` below `folder`, or empty when `path` is not below it.
std::string_view childBelow(std::string_view folder, std::string_view path) {
    if (!folder.empty()) {
        // The separator check keeps a mere name prefix out: for folder "a", "ab/c" is refused
        // while "a/b/c" gives "b".
        if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder ||
            path[folder.size()] != '/') {
            return {};
        }
        path.remove_prefix(folder.size() + 1);
    }
    return path.substr(0, path.find('/'));
}

}  // namespace

void MemoryContentFiles::addFile(std::string_view relativePath, std::string bytes) {
    files_.insert_or_assign(std::string(relativePath), std::move(bytes));
    // For "a/b/c.txt" this records "a/b" and then "a".
    for (std::string_view folder = parentOf(relativePath); !folder.empty();
         folder = parentOf(folder)) {
        directories_.emplace(folder);
    }
}

void MemoryContentFiles::addDirectory(std::string_view relativePath) {
    for (std::string_view folder = relativePath; !folder.empty(); folder = parentOf(folder)) {
        directories_.emplace(folder);
    }
}

// The file's folders stay, so one emptied this way still exists and can be listed.
void MemoryContentFiles::removeFile(std::string_view relativePath) {
    const auto it = files_.find(relativePath);
    if (it != files_.end()) {
        files_.erase(it);
    }
}

std::string MemoryContentFiles::readFile(std::string_view relativePath) const {
    count(reads_, relativePath);
    const auto it = files_.find(relativePath);
    if (it == files_.end()) {
        throw GameError("Content file \"" + std::string(relativePath) + "\" not found in memory");
    }
    return it->second;
}

bool MemoryContentFiles::directoryExists(std::string_view relativePath) const {
    count(directoryChecks_, relativePath);
    return relativePath.empty() || directories_.contains(relativePath);
}

std::vector<std::string> MemoryContentFiles::listDirectory(std::string_view relativePath) const {
    count(listings_, relativePath);
    // Looks in the set directly, since directoryExists() would add to directoryChecks_.
    if (!relativePath.empty() && !directories_.contains(relativePath)) {
        throw GameError("Content folder \"" + std::string(relativePath) +
                        "\" cannot be listed: not found in memory");
    }
    // A set, because several entries can share a child: "a/x" and "a/y" both give "a" at the root.
    // It also makes the names come back sorted.
    std::set<std::string, std::less<>> names;
    for (const auto& file : files_) {
        const std::string_view child = childBelow(relativePath, file.first);
        if (!child.empty()) {
            names.emplace(child);
        }
    }
    // Adds the folders with no file below them, which the loop over files misses.
    for (const std::string& folder : directories_) {
        const std::string_view child = childBelow(relativePath, folder);
        if (!child.empty()) {
            names.emplace(child);
        }
    }
    return {names.begin(), names.end()};
}

int MemoryContentFiles::reads(std::string_view relativePath) const {
    return countOf(reads_, relativePath);
}

int MemoryContentFiles::directoryChecks(std::string_view relativePath) const {
    return countOf(directoryChecks_, relativePath);
}

int MemoryContentFiles::listings(std::string_view relativePath) const {
    return countOf(listings_, relativePath);
}

}  // namespace inkvale
