#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// The download cache of asset bundles: one file per address and version in a folder of the
// data folder, so a later run answers from its copy without the network. A file names its
// address inside, so two addresses never share a copy. Storing a version drops the copies of
// the same address at other versions.
class BundleCache {
public:
    static constexpr std::string_view FOLDER = "AssetBundleCache";

    // The cache in `dataFolder`/AssetBundleCache.
    explicit BundleCache(const std::filesystem::path& dataFolder);

    // Makes the folder when it is missing; false when it cannot be made (nothing is cached
    // then). Cheap once the folder is there.
    bool ready();

    // The stored bytes of this address at this version, or absent.
    [[nodiscard]] std::optional<std::string> lookup(std::string_view address, int version) const;
    // Replaces the copy atomically. GameError naming the file when it cannot be written.
    void store(std::string_view address, int version, std::string_view bytes);
    // Drops the copy, for one that turned out damaged.
    void forget(std::string_view address, int version);

    [[nodiscard]] std::filesystem::path fileOf(std::string_view address, int version) const;
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool ready_ = false;
};

}  // namespace inkvale
