/*
 * Imitates a folder tree with a map of file bytes and a set of folder names, both under normalised
 * keys. Public methods that look up or change an entry first pass their path through keyOf(),
 * which refuses unusable paths and makes different spellings of one path meet at one key. The
 * changing operations make their checks before they touch either container, so a refused call
 * leaves the tree as it was. The tree has no links between entries: parents and children are
 * worked out from the key text.
 */
#include "MemoryDataFolder.h"

#include <utility>

#include "GameError.h"

namespace inkvale {

namespace {

// The folder part of a key, "" for a name directly in the root.
std::string_view parentOf(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
}

// The first component of `key` below `folder`, or empty when `key` is not below it.
std::string_view childBelow(std::string_view folder, std::string_view key) {
    if (!folder.empty()) {
        // With folder "save", the key "saves/x" is no match, because 's' and not '/' follows the
        // prefix.
        if (key.size() <= folder.size() || !key.starts_with(folder) || key[folder.size()] != '/') {
            return {};
        }
        key.remove_prefix(folder.size() + 1);
    }
    return key.substr(0, key.find('/'));
}

}  // namespace

MemoryDataFolder::MemoryDataFolder(std::string shownRoot) : shownRoot_(std::move(shownRoot)) {}

// Checks the path first, then rebuilds it from its components: "a//./b" yields "a", "", "." and
// "b", and so the key "a/b". A path of nothing but dropped components gives "", the root.
std::string MemoryDataFolder::keyOf(std::string_view relativePath, bool isFile) const {
    requireUsablePath(relativePath, isFile, shownRoot_);
    std::string key;
    std::size_t begin = 0;
    // The bound includes size() because a trailing slash leaves `begin` there; the last component
    // is then empty and is dropped.
    while (begin <= relativePath.size()) {
        const std::size_t end = relativePath.find('/', begin);
        const std::size_t stop = end == std::string_view::npos ? relativePath.size() : end;
        const std::string_view component = relativePath.substr(begin, stop - begin);
        if (!component.empty() && component != ".") {
            if (!key.empty()) {
                key += '/';
            }
            key += component;
        }
        if (end == std::string_view::npos) {
            break;
        }
        begin = end + 1;
    }
    return key;
}

bool MemoryDataFolder::isFolder(std::string_view key) const {
    return key.empty() || folders_.contains(key);
}

// Records the folder and those above it, so a folder in the set has its parents there too. The
// root is left out, as isFolder() answers for it.
void MemoryDataFolder::addFolders(std::string_view key) {
    for (std::string_view folder = key; !folder.empty(); folder = parentOf(folder)) {
        folders_.emplace(folder);
    }
}

std::string MemoryDataFolder::shownPath(std::string_view relativePath) const {
    return relativePath.empty() ? shownRoot_ : shownRoot_ + "/" + std::string(relativePath);
}

DataFolder::Read MemoryDataFolder::readFile(std::string_view relativePath,
                                            std::size_t maxBytes) const {
    const std::string key = keyOf(relativePath, true);
    Read read;
    const auto it = files_.find(key);
    if (it != files_.end()) {
        // The bound is inclusive: a file of exactly `maxBytes` bytes is read.
        if (it->second.size() > maxBytes) {
            read.outcome = Read::Outcome::TOO_LARGE;
            read.problem =
                shownPath(key) + " is larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            read.outcome = Read::Outcome::READ;
            read.bytes = it->second;
        }
    } else if (isFolder(key)) {
        read.outcome = Read::Outcome::UNREADABLE;
        read.problem = shownPath(key) + " is not a regular file";
    }
    // A name that is neither a file nor a folder leaves `read` as it was constructed.
    return read;
}

// Parent folders are not made here, unlike in addFile(); the caller needs makeFolder() first for a
// new folder.
void MemoryDataFolder::writeFile(std::string_view relativePath, std::string_view bytes,
                                 AtomicFileWriter::Backup backup) {
    const std::string key = keyOf(relativePath, true);
    const std::string shown = "Can't write " + shownPath(key) + ": ";
    if (readOnly_) {
        throw GameError(shown + "the data folder is read-only");
    }
    const std::string_view parent = parentOf(key);
    if (!isFolder(parent)) {
        throw GameError(shown + "there is no folder " + shownPath(parent));
    }
    if (isFolder(key)) {
        throw GameError(shown + "a folder has that name");
    }
    const auto current = files_.find(key);
    if (current != files_.end() && backup == AtomicFileWriter::Backup::KEEP_CURRENT) {
        // The old bytes must be copied before the assignment below replaces them. An earlier
        // backup is overwritten, and a first write makes none.
        files_.insert_or_assign(backupPath(key), current->second);
    }
    files_.insert_or_assign(key, std::string(bytes));
}

// The result tells whether the name is now without a file or folder. An absent file therefore
// gives true even while read-only, as nothing has to change, and a folder gives false.
bool MemoryDataFolder::removeFile(std::string_view relativePath) {
    const std::string key = keyOf(relativePath, true);
    if (isFolder(key)) {
        return false;
    }
    const auto it = files_.find(key);
    if (it == files_.end()) {
        return true;
    }
    if (readOnly_) {
        return false;
    }
    files_.erase(it);
    return true;
}

void MemoryDataFolder::rename(std::string_view relativePath, std::string_view newPath) {
    const std::string from = keyOf(relativePath, true);
    const std::string to = keyOf(newPath, true);
    const std::string shown = "Can't rename " + shownPath(from) + " to " + shownPath(to) + ": ";
    const bool isFile = files_.contains(from);
    if (!isFile && !isFolder(from)) {
        throw GameError(shown + "nothing has that name");
    }
    // Also refuses a rename to the same place, since both paths are normalised: "a" to "./a" finds
    // its own name taken.
    if (files_.contains(to) || isFolder(to)) {
        throw GameError(shown + "that name is taken");
    }
    if (!isFolder(parentOf(to))) {
        throw GameError(shown + "there is no folder " + shownPath(parentOf(to)));
    }
    if (readOnly_) {
        throw GameError(shown + "the data folder is read-only");
    }
    if (isFile) {
        // Map keys are const in place, so the node is taken out, given its new key and put back;
        // the bytes are not copied.
        auto node = files_.extract(from);
        node.key() = to;
        files_.insert(std::move(node));
        return;
    }
    // A folder moves with everything below it, and not into itself.
    const std::string below = from + "/";
    if (to.starts_with(below)) {
        throw GameError(shown + "a folder cannot move into itself");
    }
    const auto moved = [&below, &to](const std::string& key) {
        // Keeps the slash by cutting one character less than `below`: moving "a/b" to "x" turns
        // "a/b/c.txt" into "x" + "/c.txt". The folder's own key does not start with `below` and
        // becomes `to`.
        return key.starts_with(below) ? to + key.substr(below.size() - 1) : to;
    };
    // Both containers are built anew and swapped in at the end, as changing keys while walking a
    // sorted container could meet moved entries again.
    std::map<std::string, std::string, std::less<>> files;
    for (auto& [key, bytes] : files_) {
        files.emplace(key.starts_with(below) ? moved(key) : key, std::move(bytes));
    }
    std::set<std::string, std::less<>> folders;
    for (const std::string& folder : folders_) {
        // The slash at the end of `below` keeps siblings in place: moving "a/b" leaves "a/bc"
        // alone.
        folders.insert(folder == from || folder.starts_with(below) ? moved(folder) : folder);
    }
    files_ = std::move(files);
    folders_ = std::move(folders);
}

bool MemoryDataFolder::makeFolder(std::string_view relativePath) {
    const std::string key = keyOf(relativePath, false);
    // An existing folder is a success even while read-only, so this check comes before that one.
    if (isFolder(key)) {
        return true;
    }
    if (readOnly_) {
        return false;
    }
    // A file in the way of the folder or of one above it.
    for (std::string_view folder = key; !folder.empty(); folder = parentOf(folder)) {
        if (files_.contains(folder)) {
            return false;
        }
    }
    // Missing folders above the new one are made along with it.
    addFolders(key);
    return true;
}

std::vector<std::string> MemoryDataFolder::listFolder(std::string_view relativePath) const {
    const std::string key = keyOf(relativePath, false);
    if (!isFolder(key)) {
        throw GameError("Data folder " + shownPath(key) + " cannot be listed: " +
                        (files_.contains(key) ? "it is a file" : "it does not exist"));
    }
    // The set merges a folder seen through several entries into one name and sorts the result.
    // Only direct children appear: listing "a" with "a/b/c.txt" stored gives "b".
    std::set<std::string, std::less<>> names;
    for (const auto& entry : files_) {
        const std::string_view child = childBelow(key, entry.first);
        if (!child.empty()) {
            names.emplace(child);
        }
    }
    for (const std::string& folder : folders_) {
        const std::string_view child = childBelow(key, folder);
        if (!child.empty()) {
            names.emplace(child);
        }
    }
    return {names.begin(), names.end()};
}

// Does not look at `readOnly_`, so a test can still place files in a folder it has locked for the
// game.
void MemoryDataFolder::addFile(std::string_view relativePath, std::string bytes) {
    const std::string key = keyOf(relativePath, true);
    addFolders(parentOf(key));
    files_.insert_or_assign(key, std::move(bytes));
}

// The pointer goes into `files_`: it dangles once the file is removed or a folder rename rebuilds
// the map, while a later write to the same file changes the string it points to.
const std::string* MemoryDataFolder::file(std::string_view relativePath) const {
    const auto it = files_.find(keyOf(relativePath, true));
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace inkvale
