#include "TtfFontMetrics.h"

#include <functional>
#include <system_error>
#include <utility>

#include <SDL_ttf.h>

#include "platform/GameError.h"

#ifndef INKVALE_FONT_DIR
#define INKVALE_FONT_DIR "/usr/share/fonts/truetype/paratype"
#endif

namespace inkvale {

namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

std::string faceName(const FontFace& face) {
    std::string name = face.family == FontFamily::Serif ? "PT Serif" : "PT Sans";
    name += face.bold ? " Bold" : " Regular";
    return name + " at size " + std::to_string(face.pixelSize);
}

int faceKey(const FontFace& face) {
    const int style = (face.family == FontFamily::Sans ? 2 : 0) + (face.bold ? 1 : 0);
    return style * 0x10000 + face.pixelSize;
}

}  // namespace

struct TtfFontMetrics::OpenFont {
    OpenFont() = default;
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;
    ~OpenFont() {
        if (handle != nullptr) {
            TTF_CloseFont(handle);
        }
    }

    TTF_Font* handle = nullptr;
    LineMetrics lines;
    std::unordered_map<std::string, float, StringHash, std::equal_to<>> widths;
    // SDL_ttf wants a terminated string; one buffer serves every measurement.
    std::string scratch;
};

std::filesystem::path TtfFontMetrics::defaultFontFolder() {
    return std::filesystem::path(INKVALE_FONT_DIR);
}

std::string TtfFontMetrics::fileName(FontFamily family, bool bold) {
    if (family == FontFamily::Serif) {
        return bold ? "PTF75F.ttf" : "PTF55F.ttf";
    }
    return bold ? "PTS75F.ttf" : "PTS55F.ttf";
}

TtfFontMetrics::TtfFontMetrics(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
    if (TTF_Init() != 0) {
        throw GameError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TtfFontMetrics::~TtfFontMetrics() {
    // Every face closes before the library stops.
    fonts_.clear();
    TTF_Quit();
}

TtfFontMetrics::OpenFont& TtfFontMetrics::font(const FontFace& face) {
    const int key = faceKey(face);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return *found->second;
    }
    if (face.pixelSize < 1) {
        throw GameError("Cannot open " + faceName(face) + ": the size must be at least 1");
    }
    const std::filesystem::path file = folder_ / fileName(face.family, face.bold);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw GameError("Font file not found: " + file.string() + " (" + faceName(face) + ")");
    }
    auto opened = std::make_unique<OpenFont>();
    opened->handle = TTF_OpenFont(file.string().c_str(), face.pixelSize);
    if (opened->handle == nullptr) {
        throw GameError("Cannot open font file " + file.string() + " (" + faceName(face) +
                        "): " + TTF_GetError());
    }
    opened->lines = LineMetrics{static_cast<float>(TTF_FontAscent(opened->handle)),
                                static_cast<float>(-TTF_FontDescent(opened->handle)),
                                static_cast<float>(TTF_FontLineSkip(opened->handle))};
    OpenFont& result = *opened;
    fonts_.emplace(key, std::move(opened));
    return result;
}

float TtfFontMetrics::textWidth(const FontFace& face, std::string_view utf8) {
    if (utf8.empty()) {
        return 0.0F;
    }
    OpenFont& open = font(face);
    const auto cached = open.widths.find(utf8);
    if (cached != open.widths.end()) {
        return cached->second;
    }
    open.scratch.assign(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(open.handle, open.scratch.c_str(), &width, &height) != 0) {
        throw GameError("Cannot measure \"" + open.scratch + "\" in " + faceName(face) + ": " +
                        TTF_GetError());
    }
    const auto value = static_cast<float>(width);
    open.widths.emplace(open.scratch, value);
    return value;
}

LineMetrics TtfFontMetrics::lineMetrics(const FontFace& face) {
    return font(face).lines;
}

void TtfFontMetrics::clearWidthCache() {
    for (auto& [key, open] : fonts_) {
        open->widths.clear();
    }
}

}  // namespace inkvale
