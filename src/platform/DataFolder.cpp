/*
 * Holds the path rules and the set-aside naming that do not depend on how a data folder is stored.
 * Setting a file aside checks its path, lists the folder it is in, picks the first free name and
 * hands the move to the virtual rename.
 */
#include "DataFolder.h"

#include <algorithm>

#include "DiskContentFiles.h"
#include "GameError.h"

namespace inkvale {

std::string DataFolder::backupPath(std::string_view relativePath) {
    return std::string(relativePath) + ".bak";
}

std::string DataFolder::setAsidePath(std::string_view relativePath, int copy) {
    std::string path = std::string(relativePath) + ".damaged";
    if (copy > 1) {
        path += "." + std::to_string(copy);
    }
    return path;
}

std::string DataFolder::setAside(std::string_view relativePath) {
    requireUsablePath(relativePath, true, shownPath(""));
    const std::size_t slash = relativePath.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : relativePath.substr(0, slash);
    const std::string_view name =
        slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    // The binary search below relies on listFolder returning names sorted by their bytes.
    const std::vector<std::string> taken = listFolder(folder);
    // Of the first taken.size() + 1 candidates one is free, so the search ends.
    for (int copy = 1;; ++copy) {
        // The listing holds bare names, so the candidate is built from the name, but the rename
        // needs the whole path. For "cache/a.json" with "a.json.damaged" taken, copy 2 is free and
        // the result is "cache/a.json.damaged.2".
        const std::string candidate = setAsidePath(name, copy);
        if (!std::binary_search(taken.begin(), taken.end(), candidate)) {
            std::string newPath = setAsidePath(relativePath, copy);
            rename(relativePath, newPath);
            return newPath;
        }
    }
}

void DataFolder::requireUsablePath(std::string_view relativePath, bool isFile,
                                   std::string_view shownRoot) {
    const std::string shown = "Data path \"" + std::string(relativePath) + "\" is refused: ";
    if (!DiskContentFiles::isSafeRelativePath(relativePath)) {
        throw GameError(shown + "it must stay inside the data folder \"" + std::string(shownRoot) +
                        "\"");
    }
    // The last component is the file's name: "", "a/" and "a/." name folders.
    const std::size_t slash = relativePath.find_last_of("/\\");
    // A backslash also counts as a separator here, so "a\" is refused as a file just as "a/" is.
    const std::string_view name =
        slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    if (isFile && (name.empty() || name == ".")) {
        throw GameError(shown + "it names no file in the data folder \"" + std::string(shownRoot) +
                        "\"");
    }
}

}  // namespace inkvale
