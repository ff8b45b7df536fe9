#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/FontMetrics.h"

namespace inkvale {

// Font metrics of the real faces through SDL_ttf: PT Serif and PT Sans, regular and bold,
// read from one folder (Debian's fonts-paratype install by default). Needs no window: the
// headless game and the tests measure with the same faces a player sees.
//
// Each face and size is opened once, on first use, and kept; the widths of the strings
// measured on it are kept too, since a page of story text is mostly the same words.
//
// A font file is checked the first time one of its faces is opened: it must measure and draw
// CHECK_TEXT. A damaged file (one cut short, say) can still open and measure, yet draws
// nothing, and every label of the game would be blank without a word in the log.
class TtfFontMetrics final : public FontMetrics {
public:
    // What every font file must measure and draw: Cyrillic and Latin in both cases, a space
    // and a digit.
    static constexpr std::string_view CHECK_TEXT = "Аа Zz 0";

    // The environment variable INKVALE_FONT_DIR when it is set and not empty, else the folder
    // this build was configured with (the CMake cache path INKVALE_FONT_DIR). The drawing
    // layer reads its glyphs from the same folder.
    static std::filesystem::path defaultFontFolder();

    // The file name of a face in the folder, such as "PTF55F.ttf" for PT Serif regular.
    static std::string fileName(FontFamily family, bool bold);

    // Starts SDL_ttf (paired with its stop when this object goes); fails with a GameError
    // when SDL_ttf cannot start. Missing or damaged font files fail when their face is first
    // used, or all at once in checkFontFiles.
    explicit TtfFontMetrics(std::filesystem::path fontFolder = defaultFontFolder());
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    // Checks the four font files now (those checked before are not read again), so a game
    // can refuse to start on a damaged one instead of drawing blank labels. Fails with a
    // GameError naming the first file that is missing, does not open, lacks a glyph of
    // CHECK_TEXT, or cannot measure or draw it.
    void checkFontFiles();

    // Fails with a GameError naming the font file when it is missing, unreadable or fails the
    // check above, or the text when SDL_ttf cannot measure it.
    float textWidth(const FontFace& face, std::string_view utf8) override;
    LineMetrics lineMetrics(const FontFace& face) override;

    // Forgets the measured widths (the faces stay open).
    void clearWidthCache();

    [[nodiscard]] const std::filesystem::path& fontFolder() const { return folder_; }

private:
    struct OpenFont;

    OpenFont& font(const FontFace& face);
    void checkFile(FontFamily family, bool bold);

    std::filesystem::path folder_;
    std::unordered_map<int, std::unique_ptr<OpenFont>> fonts_;
    // Which of the four files passed the check, by styleIndex.
    std::array<bool, 4> checked_{};
};

}  // namespace inkvale
