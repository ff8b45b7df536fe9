/*
 * Runs RasterCacheDecoder over a decoder that counts its calls, with a temporary folder as the
 * store. Most requests go through decodeInNewRun, which builds a new decorator each time, so only
 * the files in the folder can carry a picture from one request to the next. A request that leaves
 * the inner count unchanged was therefore served from disk, and one that raises it was rasterised.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/RasterCacheDecoder.h"

// The kept rasters of large SVGs: rasterised once per picture and size, read back in a later
// run, and rasterised again whenever the entry cannot be trusted.

namespace inkvale::test {
namespace {

// Pixels that say which picture and size they were made for, counting each rasterising.
class CountingDecoder final : public ImageDecoder {
public:
    Size naturalSize(const SpriteResource& /*sprite*/) override { return {1080, 1920}; }
    DecodedImage decode(const SpriteResource& sprite, int width, int height) override {
        ++decodes;
        DecodedImage image;
        image.width = width;
        image.height = height;
        // Four bytes a pixel. Each side is widened before multiplying so that the product is
        // computed in size_t; 1080 x 1920 gives 8,294,400 bytes.
        image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U);
        for (std::size_t i = 0; i < image.rgba.size(); ++i) {
            // Byte i is 7i plus the length of the sprite's bytes, modulo 256: the 14 characters of
            // "<svg>sea</svg>" give 14, 21, 28 and so on. Pictures of equal length get equal
            // pixels, so those are told apart by the decode count.
            image.rgba[i] = static_cast<std::uint8_t>((i * 7U + sprite.bytes.size()) & 0xFFU);
        }
        return image;
    }
    int decodes = 0;
};

// The path is the same for each picture made here, so only the bytes can tell two of them apart.
SpriteResource svg(std::string bytes) {
    return SpriteResource{"images/Backgrounds/sea.svg", SpriteFormat::Svg, std::move(bytes)};
}

class RasterCacheDecoderTest : public ::testing::Test {
protected:
    // Clearing first as well as last keeps entries left by an interrupted run from turning an
    // expected decode into a hit. A folder that does not exist is no error for remove_all.
    RasterCacheDecoderTest() { std::filesystem::remove_all(folder); }
    ~RasterCacheDecoderTest() override { std::filesystem::remove_all(folder); }

    // A fresh decorator, as a later run of the game makes.
    DecodedImage decodeInNewRun(const SpriteResource& sprite, int width, int height) {
        RasterCacheDecoder cache(inner, folder);
        cache.setErrorHandler([this](const std::string& line) { errors.push_back(line); });
        DecodedImage image = cache.decode(sprite, width, height);
        // The decorator and its counter end with this call, so its hits are added to the fixture's
        // total.
        hits += cache.hits();
        return image;
    }

    // Named after the running test, so tests run side by side in separate processes do not delete
    // each other's entries.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("inkvale-raster-cache-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    CountingDecoder inner;
    std::vector<std::string> errors;
    std::size_t hits = 0;
};

TEST_F(RasterCacheDecoderTest, ALargeSvgIsRasterisedOnceAndReadBackInALaterRunPixelForPixel) {
    const SpriteResource sea = svg("<svg>sea</svg>");
    const DecodedImage first = decodeInNewRun(sea, 1080, 1920);
    const DecodedImage second = decodeInNewRun(sea, 1080, 1920);
    EXPECT_EQ(inner.decodes, 1);
    EXPECT_EQ(hits, 1U);
    EXPECT_EQ(second.width, first.width);
    EXPECT_EQ(second.height, first.height);
    EXPECT_TRUE(second.rgba == first.rgba) << "the pixels read back differ from those kept";
    EXPECT_TRUE(errors.empty());
}

struct Asked {
    const char* why;
    SpriteResource sprite;
    int width;
    int height;
};

TEST_F(RasterCacheDecoderTest, AnotherPictureOrSizeIsRasterisedAfreshAndSmallOrBitmapNeverKept) {
    decodeInNewRun(svg("<svg>sea</svg>"), 1080, 1920);
    // The sky picture matches the sea in path, length and size, so an entry chosen by those alone
    // would wrongly be reused for it.
    for (const Asked& asked : {
             Asked{"the file's bytes changed", svg("<svg>stormy sea</svg>"), 1080, 1920},
             Asked{"the same length, other bytes", svg("<svg>sky</svg>"), 1080, 1920},
             Asked{"another size", svg("<svg>sea</svg>"), 540, 960},
             Asked{"a small sprite", svg("<svg>sea</svg>"), 100, 100},
             Asked{"a bitmap", SpriteResource{"images/a.png", SpriteFormat::Png, "png"}, 1080,
                   1920},
         }) {
        SCOPED_TRACE(asked.why);
        const int before = inner.decodes;
        decodeInNewRun(asked.sprite, asked.width, asked.height);
        EXPECT_EQ(inner.decodes, before + 1);
    }
    // The small sprite and the bitmap were rasterised again rather than kept.
    const int before = inner.decodes;
    decodeInNewRun(svg("<svg>sea</svg>"), 100, 100);
    decodeInNewRun(SpriteResource{"images/a.png", SpriteFormat::Png, "png"}, 1080, 1920);
    EXPECT_EQ(inner.decodes, before + 2);
    // The first picture is still kept beside the others.
    decodeInNewRun(svg("<svg>sea</svg>"), 1080, 1920);
    // No further decode: the entries written since the first request have not replaced it.
    EXPECT_EQ(inner.decodes, before + 2);
}

TEST_F(RasterCacheDecoderTest, ADamagedEntryIsRasterisedAgainAndRewritten) {
    const SpriteResource sea = svg("<svg>sea</svg>");
    const DecodedImage good = decodeInNewRun(sea, 1080, 1920);
    // A separate decorator over the same folder names the file the earlier one wrote. The
    // file_size call below throws if nothing is there.
    const std::filesystem::path entry =
        RasterCacheDecoder(inner, folder).entryPath(sea, 1080, 1920);
    const auto size = std::filesystem::file_size(entry);
    for (const auto& damage : {std::string("cut short"), std::string("not ours")}) {
        SCOPED_TRACE(damage);
        if (damage == "cut short") {
            // Half the file leaves a genuine beginning with pixels missing, while the other damage
            // replaces the content from the first byte.
            std::filesystem::resize_file(entry, size / 2);
        } else {
            // The temporary stream closes at the end of the statement, so the bytes are in the
            // file before the next decode reads it.
            std::ofstream(entry, std::ios::binary | std::ios::trunc) << "PNG, or anything else";
        }
        const int before = inner.decodes;
        EXPECT_TRUE(decodeInNewRun(sea, 1080, 1920).rgba == good.rgba);
        EXPECT_EQ(inner.decodes, before + 1);
        // The full size also readies the next round, which damages the entry this one rewrote.
        EXPECT_EQ(std::filesystem::file_size(entry), size) << "rewritten whole";
    }
}

TEST_F(RasterCacheDecoderTest, AFolderThatCannotBeWrittenIsReportedOnceAndThePicturesStillCome) {
    // A file where the folder should be: nothing can be kept in it.
    std::ofstream(folder) << "in the way";
    // One decorator serves all three requests, because reporting once is a matter of what a single
    // instance remembers; the helper would start afresh each time.
    RasterCacheDecoder cache(inner, folder);
    cache.setErrorHandler([this](const std::string& line) { errors.push_back(line); });
    for (int run = 0; run < 3; ++run) {
        const DecodedImage image = cache.decode(svg("<svg>sea</svg>"), 1080, 1920);
        EXPECT_EQ(image.width, 1080);
    }
    // Each request reaches the inner decoder, so the decorator does not hold the picture in memory
    // in place of the file.
    EXPECT_EQ(inner.decodes, 3);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(folder.string()), std::string::npos) << errors[0];
    std::filesystem::remove(folder);
}

}  // namespace
}  // namespace inkvale::test
