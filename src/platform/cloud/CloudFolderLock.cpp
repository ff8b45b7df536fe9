/*
 * Holds an exclusive flock on one file from construction to destruction, so the scope of the
 * object is the scope of the lock.
 */
#include "platform/cloud/CloudFolderLock.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/GameError.h"

namespace inkvale {

CloudFolderLock::CloudFolderLock(const std::filesystem::path& lockFile) {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw GameError("Can't open the lock file " + lockFile.string() + ": " +
                        std::generic_category().message(errno));
    }
    int result = 0;
    // A signal can interrupt the wait with EINTR; the lock is not held then, so the call is made
    // again.
    do {
        result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Kept before close(), which may overwrite errno before the message is built.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw GameError("Can't lock " + lockFile.string() + ": " +
                        std::generic_category().message(error));
    }
}

CloudFolderLock::~CloudFolderLock() {
    if (fd_ >= 0) {
        // Closing the descriptor releases the lock.
        ::close(fd_);
    }
}

}  // namespace inkvale
