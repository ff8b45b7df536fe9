#include "ResourceKind.h"

#include <array>

namespace inkvale {

namespace {

// Vector art draws sharp at any size, so it wins over a bitmap of the same name.
constexpr std::array<std::string_view, 2> kSpriteExtensions{"svg", "png"};
constexpr std::array<std::string_view, 1> kTemplateExtensions{"xml"};
constexpr std::array<std::string_view, 2> kAudioExtensions{"ogg", "wav"};
constexpr std::array<std::string_view, 2> kTextExtensions{"xml", "txt"};

const ResourceKindRule kSprite{"sprite", "Sprite", "Images", "images", kSpriteExtensions};
const ResourceKindRule kTemplate{"template", "Template", "Prefabs", "prefabs", kTemplateExtensions};
const ResourceKindRule kAudio{"audio clip", "Audio clip", "Sound", "sound", kAudioExtensions};
const ResourceKindRule kText{"text resource", "Text resource", "", "text", kTextExtensions};

}  // namespace

const ResourceKindRule& resourceKindRule(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Sprite:
            return kSprite;
        case ResourceKind::Template:
            return kTemplate;
        case ResourceKind::Audio:
            return kAudio;
        case ResourceKind::Text:
            return kText;
    }
    return kText;
}

}  // namespace inkvale
