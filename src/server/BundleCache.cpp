/*
 * Keeps downloaded bundles as files named by a hash of the address and the version. Each file
 * starts with a head that repeats the full address; store writes it, and lookup compares and
 * strips it before returning the bytes. store makes the folder through ready, and a successful
 * write is followed by removing the address's other versions.
 */
#include "server/BundleCache.h"

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/AtomicFileWriter.h"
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
    // Sixteen hex digits hold the 64 bits, filled from the right with the lowest four bits first.
    // Leading zeros stay, so a hash of 0x1f gives fourteen zeros and "1f".
    std::string key(16, '0');
    constexpr std::string_view HEX = "0123456789abcdef";
    for (std::size_t i = 0; i < 16; ++i) {
        key[15 - i] = HEX[(hash >> (4 * i)) & 0xFU];
    }
    return key;
}

// store and lookup must build the same head; after a change to its format, existing files no
// longer match and count as absent.
std::string fileHead(std::string_view address) {
    return std::string(HEADER) + std::string(address) + "\n";
}

}  // namespace

BundleCache::BundleCache(const std::filesystem::path& dataFolder) : folder_(dataFolder / FOLDER) {}

bool BundleCache::ready() {
    if (!ready_) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        // The folder's presence decides, because create_directories also returns false when it
        // already exists. Success is remembered, while a failure is tried again at the next call.
        ready_ = std::filesystem::is_directory(folder_, error);
    }
    return ready_;
}

std::filesystem::path BundleCache::fileOf(std::string_view address, int version) const {
    return folder_ / (addressKey(address) + "-v" + std::to_string(version) + ".bundle");
}

std::optional<std::string> BundleCache::lookup(std::string_view address, int version) const {
    std::optional<std::string> stored = AtomicFileWriter::read(fileOf(address, version));
    const std::string head = fileHead(address);
    // Two addresses with the same hash share a file name, and this comparison keeps one from
    // getting the other's bytes.
    if (!stored || !stored->starts_with(head)) {
        return std::nullopt;
    }
    stored->erase(0, head.size());
    return stored;
}

void BundleCache::store(std::string_view address, int version, std::string_view bytes) {
    // The line break ends the address in the head. With one inside, address "a" with bytes
    // starting "b\n" would look the same as address "a\nb".
    if (address.find('\n') != std::string_view::npos) {
        throw GameError("Bundle cache: an address with a line break is not cached: " +
                        std::string(address));
    }
    if (!ready()) {
        throw GameError("Bundle cache: cannot make the folder " + folder_.string());
    }
    std::string contents = fileHead(address);
    contents += bytes;
    const std::filesystem::path file = fileOf(address, version);
    // Written before the clean-up, so a write that throws leaves the other versions in place.
    AtomicFileWriter::write(file, contents, AtomicFileWriter::Backup::KEEP_EXISTING);
    // The other versions of this address are out of date now.
    const std::string prefix = addressKey(address) + "-v";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        // After storing version 23, a file ending in "-v22.bundle" with the same key goes; other
        // keys don't match the prefix.
        if (name.starts_with(prefix) && entry.path() != file) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void BundleCache::forget(std::string_view address, int version) {
    std::error_code error;
    // Errors are ignored, and a file that is already gone is not one.
    std::filesystem::remove(fileOf(address, version), error);
    std::filesystem::remove(AtomicFileWriter::backupPath(fileOf(address, version)), error);
}

}  // namespace inkvale
