#pragma once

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
class TtfFontMetrics final : public FontMetrics {
public:
    // The folder this build was configured with (INKVALE_FONT_DIR).
    static std::filesystem::path defaultFontFolder();

    // The file name of a face in the folder, such as "PTF55F.ttf" for PT Serif regular.
    static std::string fileName(FontFamily family, bool bold);

    // Starts SDL_ttf (paired with its stop when this object goes); fails with a GameError
    // when SDL_ttf cannot start. Missing font files fail when their face is first used.
    explicit TtfFontMetrics(std::filesystem::path fontFolder = defaultFontFolder());
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    // Fails with a GameError naming the font file when it is missing or unreadable, or the
    // text when SDL_ttf cannot measure it.
    float textWidth(const FontFace& face, std::string_view utf8) override;
    LineMetrics lineMetrics(const FontFace& face) override;

    // Forgets the measured widths (the faces stay open).
    void clearWidthCache();

    [[nodiscard]] const std::filesystem::path& fontFolder() const { return folder_; }

private:
    struct OpenFont;

    OpenFont& font(const FontFace& face);

    std::filesystem::path folder_;
    std::unordered_map<int, std::unique_ptr<OpenFont>> fonts_;
};

}  // namespace inkvale
