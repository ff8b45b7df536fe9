// The scenario backgrounds, the avatars and the main screen's icons as the game reads and
// draws them: backgrounds through AssetLoader's bundle by the catalogue's image names, the
// others by the resource paths the screens ask for, all rasterised by SDL_image as the
// renderer rasterises them (it draws only part of SVG and skips the rest silently, so a
// picture that parses may still come out blank).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "platform/DiskContentFiles.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "server/AssetLoader.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

struct Rgb {
    double r;
    double g;
    double b;
};

double channel(double value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb pixel(const DecodedImage& image, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                    static_cast<std::size_t>(x)) *
                   4U;
    return {static_cast<double>(image.rgba[i]), static_cast<double>(image.rgba[i + 1]),
            static_cast<double>(image.rgba[i + 2])};
}

std::uint8_t alpha(const DecodedImage& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)) *
                          4U +
                      3U];
}

// The number of distinct colours (to 4 bits a channel) in rows [top, bottom).
std::size_t coloursIn(const DecodedImage& image, int top, int bottom) {
    std::set<int> colours;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = pixel(image, x, y);
            colours.insert((static_cast<int>(c.r) >> 4) << 8 | (static_cast<int>(c.g) >> 4) << 4 |
                           (static_cast<int>(c.b) >> 4));
        }
    }
    return colours.size();
}

// The colours the main screen prints the scenario's name and author in.
constexpr Rgb NAME_INK{0x2B, 0x1D, 0x12};
constexpr Rgb AUTHOR_BROWN{0x8B, 0x4F, 0x2F};

// The main screen's scenario picture ("BackgroundImage") is 880 x 1100 on the reference
// canvas; the picker shows the same picture in cells of nearly that shape.
constexpr int PICTURE_WIDTH = 880;
constexpr int PICTURE_HEIGHT = 1100;

class ShippedArtTest : public GameProcessTest {
protected:
    ShippedArtTest() { PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR); }

    // The catalogue's image names, each once, in catalogue order.
    static std::vector<std::string> imageNames() {
        std::vector<std::string> names;
        for (const auto& scenario : GameStaticData::data()) {
            if (!scenario->image.empty() &&
                std::find(names.begin(), names.end(), scenario->image) == names.end()) {
                names.push_back(scenario->image);
            }
        }
        return names;
    }

    SpriteResource background(const std::string& image) {
        const AssetLoader::ImageAsset asset = loader.loadScenarioBackgroundAsset(image);
        return {asset.path, asset.path.ends_with(".svg") ? SpriteFormat::Svg : SpriteFormat::Png,
                asset.bytes};
    }

    DiskContentFiles content{INKVALE_CONTENT_DIR};
    AssetLoader loader{content};
    SdlImageDecoder decoder;
};

// Every scenario the catalogue shows has its picture, of the picture's shape, covering its
// rect (no holes for the paper to show through) and actually drawn: a picture whose shapes
// the rasteriser skipped comes out as a few flat colours.
TEST_F(ShippedArtTest, EveryCatalogueImageIsADrawnPictureOfTheScenarioPictureShape) {
    const std::vector<std::string> names = imageNames();
    ASSERT_GE(names.size(), 53U) << "the catalogue names 53 pictures";
    for (const std::string& image : names) {
        SCOPED_TRACE(image);
        const SpriteResource sprite = background(image);
        EXPECT_EQ(sprite.format, SpriteFormat::Svg) << sprite.file;
        const ImageDecoder::Size natural = decoder.naturalSize(sprite);
        EXPECT_EQ(natural.width, PICTURE_WIDTH);
        EXPECT_EQ(natural.height, PICTURE_HEIGHT);
        EXPECT_LE(sprite.bytes.size(), 64U * 1024U) << "a background stays small";

        const DecodedImage drawn = decoder.decode(sprite, 220, 275);
        ASSERT_EQ(drawn.width, 220);
        ASSERT_EQ(drawn.height, 275);
        int holes = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                holes += alpha(drawn, x, y) < 250 ? 1 : 0;
            }
        }
        EXPECT_EQ(holes, 0) << "transparent pixels in the picture";
        EXPECT_GE(coloursIn(drawn, 0, drawn.height * 3 / 4), 40U)
            << "the painted part has hardly any colours: shapes were not drawn";
    }
}

// The lowest sixth of every picture is the calm band the scenario's name and author can be
// printed on: every pixel of it keeps WCAG AA contrast (4.5:1) with both text colours.
TEST_F(ShippedArtTest, TheNameBandOfEveryPictureKeepsTheTextReadable) {
    for (const std::string& image : imageNames()) {
        SCOPED_TRACE(image);
        const DecodedImage drawn = decoder.decode(background(image), 440, 550);
        const int top = drawn.height - drawn.height / 6;
        double worstName = 100;
        double worstAuthor = 100;
        for (int y = top; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                const Rgb c = pixel(drawn, x, y);
                worstName = std::min(worstName, contrast(c, NAME_INK));
                worstAuthor = std::min(worstAuthor, contrast(c, AUTHOR_BROWN));
            }
        }
        EXPECT_GE(worstName, 4.5) << "the scenario name's ink";
        EXPECT_GE(worstAuthor, 4.5) << "the author's brown";
    }
}

// Each story has a picture of its own: no two are near copies, nor one a copy of another in
// other colours. Compared as small thumbnails, by the correlation of their lightness (a sky
// over dark land is common to many; the same composition scores close to 1).
TEST_F(ShippedArtTest, NoTwoScenarioPicturesLookAlike) {
    constexpr int SIDE = 44;
    const std::vector<std::string> names = imageNames();
    std::vector<std::vector<double>> lightness;
    for (const std::string& image : names) {
        const DecodedImage thumbnail = decoder.decode(background(image), SIDE, SIDE * 5 / 4);
        std::vector<double> values;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const Rgb c = pixel(thumbnail, x, y);
                values.push_back(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
            }
        }
        double mean = 0;
        for (const double v : values) {
            mean += v;
        }
        mean /= static_cast<double>(values.size());
        double spread = 0;
        for (const double v : values) {
            spread += (v - mean) * (v - mean);
        }
        spread = std::sqrt(spread / static_cast<double>(values.size()));
        ASSERT_GT(spread, 1.0) << image << " is one flat colour";
        for (double& v : values) {
            v = (v - mean) / spread;
        }
        lightness.push_back(std::move(values));
    }
    for (std::size_t a = 0; a < names.size(); ++a) {
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            double correlation = 0;
            for (std::size_t i = 0; i < lightness[a].size(); ++i) {
                correlation += lightness[a][i] * lightness[b][i];
            }
            correlation /= static_cast<double>(lightness[a].size());
            EXPECT_LT(correlation, 0.9)
                << names[a] << " and " << names[b] << " are nearly the same picture";
        }
    }
}

// The avatar of every genre and gender the prequel can store, including the first start's
// defaults (genre "6", gender "1"), under the path the main screen builds, and the main
// screen's icons: each resolves as a resource and is drawn, round on a square, its corners
// left clear for whatever is behind it.
TEST_F(ShippedArtTest, AvatarsAndIconsResolveAndAreDrawn) {
    Resources::current().bind(content);
    std::vector<std::string> paths;
    for (const char genre : std::string("123456")) {
        for (const char gender : std::string("12")) {
            paths.push_back(std::string("Images/Interface/RatingScene/PlayerIcons/") + genre +
                            gender);
        }
    }
    for (const char* icon : {"settings", "help", "love_letter", "scenario_picker", "arrow_left",
                             "arrow_right", "scenario_lock", "score"}) {
        paths.push_back(std::string("Images/Interface/MainScreen/") + icon);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Resources::current().exists(ResourceKind::Sprite, path));
        const SpriteResource& sprite = Resources::current().sprite(path);
        EXPECT_EQ(sprite.format, SpriteFormat::Svg);
        const DecodedImage drawn = decoder.decode(sprite, 128, 128);
        ASSERT_EQ(drawn.width, drawn.height) << "a square picture";
        EXPECT_LT(alpha(drawn, 1, 1), 10) << "a round picture leaves its corners clear";
        EXPECT_GT(alpha(drawn, drawn.width / 2, drawn.height / 2), 200) << "nothing in the middle";
        EXPECT_GE(coloursIn(drawn, 0, drawn.height), 4U) << "hardly drawn";
    }
    Resources::current().unbind();
}

}  // namespace
}  // namespace inkvale::test
