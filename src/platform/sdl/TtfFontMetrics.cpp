/*
 * Measures text with SDL_ttf, opening each face and size on first use and keeping it together with
 * its line metrics and measured widths. Both measuring methods go through font(), which finds the
 * open face or checks its file with checkFile() and then opens it. The check is kept per style,
 * not per size, so a second size of the same style skips it. Failures are thrown as GameError and
 * leave nothing half-stored, so a later call tries again.
 */
#include "TtfFontMetrics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "platform/GameError.h"

#ifndef INKVALE_FONT_DIR
// Only a fallback for a build that defines no folder; defaultFontFolder() still prefers the
// environment variable.
#define INKVALE_FONT_DIR "/usr/share/fonts/truetype/paratype"
#endif

namespace inkvale {

namespace {

// The is_transparent tag, with std::equal_to<>, lets the widths be searched by string_view, so a
// cache hit builds no std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// The size a font file is checked at: large enough that every glyph of the check text
// covers pixels.
constexpr int CHECK_PIXEL_SIZE = 32;

std::string styleName(FontFamily family, bool bold) {
    std::string name = family == FontFamily::Serif ? "PT Serif" : "PT Sans";
    return name + (bold ? " Bold" : " Regular");
}

std::string faceName(const FontFace& face) {
    return styleName(face.family, face.bold) + " at size " + std::to_string(face.pixelSize);
}

// Gives 0 and 1 for Serif regular and bold, 2 and 3 for Sans. checked_ has four slots and is
// indexed by this, so another family or style needs a larger array.
int styleIndex(FontFamily family, bool bold) {
    return (family == FontFamily::Sans ? 2 : 0) + (bold ? 1 : 0);
}

// The style sits above the low 16 bits and the size within them: Sans bold at 24 gives 3 * 65536 +
// 24 = 196632. Keys stay distinct for sizes from 0 to 65535.
int faceKey(const FontFace& face) {
    return styleIndex(face.family, face.bold) * 0x10000 + face.pixelSize;
}

// The code points of a UTF-8 text (the check text is well formed).
std::vector<std::uint32_t> codePoints(std::string_view utf8) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4));
        // The mask drops the length marker of the lead byte. For the Cyrillic capital A, bytes D0
        // 90, the length is 2 and D0 & 1F leaves 10; shifting by six and adding the low six bits
        // of 90 gives 0x410.
        std::uint32_t point = length == 1 ? lead : (lead & (0x7FU >> length));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            point = (point << 6U) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Whether any pixel of the rendered text has ink (a non-zero alpha).
bool hasInk(SDL_Surface& rendered) {
    // Converted so that alpha is the top byte of every pixel, whatever format the text was
    // rendered in. A failed conversion or lock counts as no ink.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(&rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (surface == nullptr) {
        return false;
    }
    bool inked = false;
    if (SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h && !inked; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w && !inked; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                inked = (pixel >> 24U) != 0;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return inked;
}

}  // namespace

struct TtfFontMetrics::OpenFont {
    OpenFont() = default;
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;
    ~OpenFont() {
        // The handle is still null when TTF_OpenFont failed, since the OpenFont is created before
        // that call.
        if (handle != nullptr) {
            TTF_CloseFont(handle);
        }
    }

    TTF_Font* handle = nullptr;
    LineMetrics lines;
    // Widths belong to one face at one size, so the text alone is enough as a key. Entries stay
    // until clearWidthCache() or the end of the object.
    std::unordered_map<std::string, float, StringHash, std::equal_to<>> widths;
    // SDL_ttf wants a terminated string; one buffer serves every measurement.
    std::string scratch;
};

std::filesystem::path TtfFontMetrics::defaultFontFolder() {
    // The metrics and the drawing layer both ask here, so they read the same files.
    const char* given = std::getenv("INKVALE_FONT_DIR");
    if (given != nullptr && *given != '\0') {
        return std::filesystem::path(given);
    }
    return std::filesystem::path(INKVALE_FONT_DIR);
}

std::string TtfFontMetrics::fileName(FontFamily family, bool bold) {
    if (family == FontFamily::Serif) {
        return bold ? "PTF75F.ttf" : "PTF55F.ttf";
    }
    return bold ? "PTS75F.ttf" : "PTS55F.ttf";
}

TtfFontMetrics::TtfFontMetrics(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
    // When this throws, the destructor does not run, so TTF_Quit is called only after a successful
    // start.
    if (TTF_Init() != 0) {
        throw GameError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TtfFontMetrics::~TtfFontMetrics() {
    // Every face closes before the library stops.
    fonts_.clear();
    TTF_Quit();
}

void TtfFontMetrics::checkFontFiles() {
    for (const FontFamily family : {FontFamily::Serif, FontFamily::Sans}) {
        for (const bool bold : {false, true}) {
            checkFile(family, bold);
        }
    }
}

void TtfFontMetrics::checkFile(FontFamily family, bool bold) {
    // A reference into checked_, set only at the very end, so a file that fails is checked again
    // the next time it is needed.
    bool& checked = checked_.at(static_cast<std::size_t>(styleIndex(family, bold)));
    if (checked) {
        return;
    }
    const std::filesystem::path file = folder_ / fileName(family, bold);
    const std::string named = file.string() + " (" + styleName(family, bold) + ")";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw GameError("Font file not found: " + named);
    }
    // Opened at the check size only for the check, and closed after it.
    const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
        TTF_OpenFont(file.string().c_str(), CHECK_PIXEL_SIZE), &TTF_CloseFont);
    if (font == nullptr) {
        throw GameError("Cannot open font file " + named + ": " + TTF_GetError());
    }
    TTF_Font* opened = font.get();
    // SDL_ttf wants a terminated string.
    const std::string text(CHECK_TEXT);
    const std::string quoted = "\"" + text + "\"";
    const auto damaged = [&named](const std::string& what) {
        return GameError("Font file " + named + " is damaged: " + what);
    };
    for (const std::uint32_t point : codePoints(CHECK_TEXT)) {
        // Looked up glyph by glyph because a font can measure and draw a substitute for a missing
        // character, which the later steps would accept. The space is skipped.
        if (point != ' ' && TTF_GlyphIsProvided32(opened, point) == 0) {
            std::array<char, 16> code{};
            std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(point));
            throw damaged("it has no glyph for " + std::string(code.data()) + " of " + quoted);
        }
    }
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(opened, text.c_str(), &width, &height) != 0) {
        throw damaged("it cannot measure " + quoted + ": " + TTF_GetError());
    }
    if (width <= 0) {
        throw damaged("it measures " + quoted + " as no width");
    }
    // Blended rendering puts the glyph's coverage in the alpha channel, which is what hasInk()
    // looks at, so the text colour does not affect the result.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(opened, text.c_str(), SDL_Color{0x2B, 0x1D, 0x12, 0xFF});
    if (rendered == nullptr) {
        throw damaged("it cannot draw " + quoted + ": " + TTF_GetError());
    }
    const bool inked = rendered->w > 0 && hasInk(*rendered);
    // Freed before the throw, since no owner holds this surface.
    SDL_FreeSurface(rendered);
    if (!inked) {
        throw damaged("it draws " + quoted + " without a single pixel");
    }
    checked = true;
}

TtfFontMetrics::OpenFont& TtfFontMetrics::font(const FontFace& face) {
    const int key = faceKey(face);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return *found->second;
    }
    // Reached only for a face not yet open, so the check costs nothing on the usual path.
    if (face.pixelSize < 1) {
        throw GameError("Cannot open " + faceName(face) + ": the size must be at least 1");
    }
    const std::filesystem::path file = folder_ / fileName(face.family, face.bold);
    std::error_code error;
    // Tested here as well because checkFile() returns at once for a style that has already passed,
    // and the message here can name the size asked for.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw GameError("Font file not found: " + file.string() + " (" + faceName(face) + ")");
    }
    checkFile(face.family, face.bold);
    auto opened = std::make_unique<OpenFont>();
    opened->handle = TTF_OpenFont(file.string().c_str(), face.pixelSize);
    if (opened->handle == nullptr) {
        throw GameError("Cannot open font file " + file.string() + " (" + faceName(face) +
                        "): " + TTF_GetError());
    }
    // SDL_ttf gives the descent as a negative number below the baseline; it is negated so that
    // LineMetrics holds a positive depth, -6 becoming 6.
    opened->lines = LineMetrics{static_cast<float>(TTF_FontAscent(opened->handle)),
                                static_cast<float>(-TTF_FontDescent(opened->handle)),
                                static_cast<float>(TTF_FontLineSkip(opened->handle))};
    // The reference is taken before the pointer is moved away. The OpenFont lives on the heap, so
    // it stays valid when the map grows and rehashes.
    OpenFont& result = *opened;
    fonts_.emplace(key, std::move(opened));
    return result;
}

float TtfFontMetrics::textWidth(const FontFace& face, std::string_view utf8) {
    // Answered before any font is opened, so empty text has no width even when the face's file is
    // missing or its size is invalid.
    if (utf8.empty()) {
        return 0.0F;
    }
    OpenFont& open = font(face);
    const auto cached = open.widths.find(utf8);
    if (cached != open.widths.end()) {
        return cached->second;
    }
    // Reusing the buffer avoids an allocation for most new strings once it has grown. The map
    // stores its own copy, so the next assign does not disturb the key.
    open.scratch.assign(utf8);
    int width = 0;
    int height = 0;
    // A failure throws before anything is cached, so the same text is measured afresh next time.
    if (TTF_SizeUTF8(open.handle, open.scratch.c_str(), &width, &height) != 0) {
        throw GameError("Cannot measure \"" + open.scratch + "\" in " + faceName(face) + ": " +
                        TTF_GetError());
    }
    const auto value = static_cast<float>(width);
    open.widths.emplace(open.scratch, value);
    return value;
}

LineMetrics TtfFontMetrics::lineMetrics(const FontFace& face) {
    // The metrics were read when the face was opened, so later calls cost only the lookup; the
    // first one may throw the same font errors as textWidth().
    return font(face).lines;
}

void TtfFontMetrics::clearWidthCache() {
    // Only the widths go: the handles, line metrics and passed checks remain, so the next
    // measurement reads no font file again.
    for (auto& [key, open] : fonts_) {
        open->widths.clear();
    }
}

}  // namespace inkvale
