#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sdl/ImageDecoder.h"

namespace inkvale {

// Keeps large rasterised SVGs (the full-screen backgrounds) in a folder, so each is drawn
// from its vector file once per size and read back afterwards: rasterising one at
// 1080 x 1920 costs tens of milliseconds, reading its pixels back a few. An entry is keyed
// by a hash of the file's bytes and the size asked, so an edited or replaced picture is
// rasterised afresh. Bitmaps and small sprites go straight to the decoder.
//
// The cache only saves time: a missing, damaged or foreign entry is rasterised again and
// rewritten, and a folder that cannot be written is reported once and the sprites are
// decoded as if there were no cache.
class RasterCacheDecoder final : public ImageDecoder {
public:
    // Sprites asked at fewer pixels than this are not kept (icons and buttons are quick).
    static constexpr std::int64_t MIN_PIXELS = 512LL * 512LL;

    using ErrorHandler = std::function<void(const std::string& line)>;

    // `decoder` (observed) does the real decoding.
    RasterCacheDecoder(ImageDecoder& decoder, std::filesystem::path folder);

    // Problems with the cache folder go here, once; without a handler, to standard error.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    Size naturalSize(const SpriteResource& sprite) override;
    DecodedImage decode(const SpriteResource& sprite, int width, int height) override;

    // Where the entry for a sprite at a size lives (whether or not it exists yet).
    [[nodiscard]] std::filesystem::path entryPath(const SpriteResource& sprite, int width,
                                                  int height) const;
    // Entries read back instead of rasterised, and entries written, so far.
    [[nodiscard]] std::size_t hits() const { return hits_; }
    [[nodiscard]] std::size_t writes() const { return writes_; }

private:
    [[nodiscard]] bool read(const std::filesystem::path& entry, const std::string& key,
                            DecodedImage& image) const;
    void write(const std::filesystem::path& entry, const std::string& key,
               const DecodedImage& image);
    void report(const std::string& line);

    ImageDecoder& decoder_;
    std::filesystem::path folder_;
    ErrorHandler onError_;
    bool reported_ = false;
    std::size_t hits_ = 0;
    std::size_t writes_ = 0;
};

}  // namespace inkvale
