/*
 * Answers questions about content folders from two maps, asking the ContentFiles only on the first
 * request for a path.
 */
#include "ContentFolderIndex.h"

namespace inkvale {

const std::vector<std::string>& ContentFolderIndex::entries(const std::string& folder) {
    const auto it = listings_.find(folder);
    if (it != listings_.end()) {
        return it->second;
    }
    // If listDirectory throws, nothing is stored and the next call asks again.
    return listings_.emplace(folder, files_->listDirectory(folder)).first->second;
}

bool ContentFolderIndex::isFolder(const std::string& path) {
    const auto it = folders_.find(path);
    if (it != folders_.end()) {
        return it->second;
    }
    // A false answer is kept as well.
    return folders_.emplace(path, files_->directoryExists(path)).first->second;
}

}  // namespace inkvale
