#pragma once

#include <filesystem>

namespace inkvale {

// An exclusive lock on a lock file, held for this object's life. The cloud folder is shared
// by every install of the user, so two games may change one file at once; the atomic writer
// builds each new copy under one temporary name, and two writers there would rename a mix
// of both into place. Changes of one cloud file are made under its folder's lock.
class CloudFolderLock {
public:
    // Waits for the lock on `lockFile`, creating it. GameError naming the file and the
    // system's reason when it cannot be created or locked.
    explicit CloudFolderLock(const std::filesystem::path& lockFile);
    ~CloudFolderLock();
    CloudFolderLock(const CloudFolderLock&) = delete;
    CloudFolderLock& operator=(const CloudFolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace inkvale
