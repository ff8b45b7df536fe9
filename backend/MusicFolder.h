#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace inkvale::backend {

// The stories' background music, served from a folder an operator fills with clips named by
// their music names ("forest.ogg", "city.wav"). Each request packs the folder as it is then
// into the bundle the game reads (docs/music-bundle.md): an uncompressed ustar archive of
// plain files, OGG or WAV, each checked as the game checks it, so the game never refuses a
// bundle for one bad file; a file that would break the bundle is left out and named.
class MusicFolder {
public:
    // The game's bounds of a bundle.
    static constexpr std::size_t MAX_CLIPS = 256;
    static constexpr std::size_t MAX_CLIP_BYTES = std::size_t{16} * 1024U * 1024U;
    static constexpr std::size_t MAX_TOTAL_BYTES = std::size_t{64} * 1024U * 1024U;

    struct Bundle {
        // The archive; empty when no clip could go in.
        std::string archive;
        std::size_t clips = 0;
        // One line per file left out, naming it and why.
        std::vector<std::string> leftOut;
    };

    explicit MusicFolder(std::filesystem::path folder);

    // BackendError naming the folder when it cannot be read.
    [[nodiscard]] Bundle pack() const;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace inkvale::backend
