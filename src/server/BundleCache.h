#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

class DataFolder;

// The download cache of asset bundles: one file per address and version in a folder of the
// data folder, so a later run answers from its copy without the network. A file names its
// address inside, so two addresses never share a copy. Storing a version drops the copies of
// the same address at other versions.
class BundleCache {
public:
    static constexpr std::string_view FOLDER = "AssetBundleCache";

    // The cache in the data folder's AssetBundleCache, for bundles of at most `maxBundleBytes`
    // (a copy is read back only under that bound). `dataFolder` is observed and must outlive
    // the cache.
    BundleCache(DataFolder& dataFolder, std::size_t maxBundleBytes);

    // Makes the folder when it is missing; false when it cannot be made (nothing is cached
    // then). Cheap once the folder is there.
    bool ready();

    // The stored bytes of this address at this version, or absent (also for a copy that is
    // unreadable or over the bound).
    [[nodiscard]] std::optional<std::string> lookup(std::string_view address, int version) const;
    // Replaces the copy atomically. GameError naming the file when it cannot be written, and
    // naming the address for one with a line break or bytes over the bound (a copy that could
    // never be read back).
    void store(std::string_view address, int version, std::string_view bytes);
    // Drops the copy, for one that turned out damaged.
    void forget(std::string_view address, int version);

    // The copy's path in the data folder: "AssetBundleCache/<address key>-v<version>.bundle".
    [[nodiscard]] std::string fileOf(std::string_view address, int version) const;

private:
    DataFolder& dataFolder_;
    std::size_t maxBundleBytes_;
    bool ready_ = false;
};

}  // namespace inkvale
