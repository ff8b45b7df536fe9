/*
 * Holds one constant rule for each resource kind and hands it out by reference. The extension
 * order is a contract: the resolver tries them in turn and reports the index, from which Resources
 * picks the format.
 */
#include "ResourceKind.h"

#include <array>

namespace inkvale {

namespace {

// Vector art draws sharp at any size, so it wins over a bitmap of the same name.
constexpr std::array<std::string_view, 2> SPRITE_EXTENSIONS{"svg", "png"};
constexpr std::array<std::string_view, 1> TEMPLATE_EXTENSIONS{"xml"};
// Resources takes index 0 as Ogg and any other as Wav, so a new or moved extension needs a change
// there too.
constexpr std::array<std::string_view, 2> AUDIO_EXTENSIONS{"ogg", "wav"};
constexpr std::array<std::string_view, 2> TEXT_EXTENSIONS{"xml", "txt"};

const ResourceKindRule SPRITE{"sprite", "Sprite", "Images", "images", SPRITE_EXTENSIONS};
const ResourceKindRule TEMPLATE{"template", "Template", "Prefabs", "prefabs", TEMPLATE_EXTENSIONS};
const ResourceKindRule AUDIO{"audio clip", "Audio clip", "Sound", "sound", AUDIO_EXTENSIONS};
const ResourceKindRule TEXT{"text resource", "Text resource", "", "text", TEXT_EXTENSIONS};

}  // namespace

const ResourceKindRule& resourceKindRule(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Sprite:
            return SPRITE;
        case ResourceKind::Template:
            return TEMPLATE;
        case ResourceKind::Audio:
            return AUDIO;
        case ResourceKind::Text:
            return TEXT;
    }
    // Reached only by a value outside the enumerators.
    return TEXT;
}

}  // namespace inkvale
