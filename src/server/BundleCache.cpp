#include "server/BundleCache.h"

#include <cstdint>
#include <utility>

#include "platform/DataFolder.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

constexpr std::string_view HEADER = "inkvale bundle cache\n";

// FNV-1a: a short stable file name for an address of any length.
std::string addressKey(std::string_view address) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : address) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::string key(16, '0');
    constexpr std::string_view HEX = "0123456789abcdef";
    for (std::size_t i = 0; i < 16; ++i) {
        key[15 - i] = HEX[(hash >> (4 * i)) & 0xFU];
    }
    return key;
}

std::string fileHead(std::string_view address) {
    return std::string(HEADER) + std::string(address) + "\n";
}

std::string fileName(std::string_view address, int version) {
    return addressKey(address) + "-v" + std::to_string(version) + ".bundle";
}

}  // namespace

BundleCache::BundleCache(DataFolder& dataFolder, std::size_t maxBundleBytes)
    : dataFolder_(dataFolder), maxBundleBytes_(maxBundleBytes) {}

bool BundleCache::ready() {
    if (!ready_) {
        ready_ = dataFolder_.makeFolder(FOLDER);
    }
    return ready_;
}

std::string BundleCache::fileOf(std::string_view address, int version) const {
    return std::string(FOLDER) + "/" + fileName(address, version);
}

std::optional<std::string> BundleCache::lookup(std::string_view address, int version) const {
    const std::string head = fileHead(address);
    DataFolder::Read stored =
        dataFolder_.readFile(fileOf(address, version), head.size() + maxBundleBytes_);
    if (stored.outcome != DataFolder::Read::Outcome::READ || !stored.bytes.starts_with(head)) {
        return std::nullopt;
    }
    stored.bytes.erase(0, head.size());
    return std::move(stored.bytes);
}

void BundleCache::store(std::string_view address, int version, std::string_view bytes) {
    if (address.find('\n') != std::string_view::npos) {
        throw GameError("Bundle cache: an address with a line break is not cached: " +
                        std::string(address));
    }
    if (bytes.size() > maxBundleBytes_) {
        throw GameError("Bundle cache: a bundle of " + std::to_string(bytes.size()) +
                        " bytes is over the bound of " + std::to_string(maxBundleBytes_) +
                        " bytes and is not cached: " + std::string(address));
    }
    if (!ready()) {
        throw GameError("Bundle cache: cannot make the folder " + dataFolder_.shownPath(FOLDER));
    }
    std::string contents = fileHead(address);
    contents += bytes;
    dataFolder_.writeFile(fileOf(address, version), contents,
                          AtomicFileWriter::Backup::KEEP_EXISTING);
    // The other versions of this address are out of date now. A copy that stays behind only
    // takes room: lookups never answer from another version, and the next store tries again.
    const std::string prefix = addressKey(address) + "-v";
    const std::string kept = fileName(address, version);
    try {
        for (const std::string& name : dataFolder_.listFolder(FOLDER)) {
            if (name.starts_with(prefix) && name != kept) {
                dataFolder_.removeFile(std::string(FOLDER) + "/" + name);
            }
        }
    } catch (const GameError&) {
        // The copy is stored; see above for what is left behind.
    }
}

void BundleCache::forget(std::string_view address, int version) {
    // A copy that cannot be removed is replaced by the next store all the same.
    dataFolder_.removeFile(fileOf(address, version));
    dataFolder_.removeFile(DataFolder::backupPath(fileOf(address, version)));
}

}  // namespace inkvale
