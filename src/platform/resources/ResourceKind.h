#pragma once

#include <span>
#include <string_view>

namespace inkvale {

// What a resource path names. The kind decides the content folder a path is looked up in
// and the file extensions tried, in order of preference.
enum class ResourceKind { Sprite, Template, Audio, Text };

struct ResourceKindRule {
    // How a message names the kind, in the middle of a sentence ("sprite") and at its
    // start ("Sprite").
    std::string_view name;
    std::string_view title;
    // The first segment every resource path of the kind begins with ("Images"), or empty
    // when the whole path lies below the content folder (text resources).
    std::string_view pathPrefix;
    // The folder of the content root the rest of the path is looked up in.
    std::string_view contentFolder;
    // Extensions without the dot, the preferred one first.
    std::span<const std::string_view> extensions;
};

// The rule of a kind: "Images/..." in images/ as .svg or .png, "Prefabs/..." in prefabs/
// as .xml, "Sound/..." in sound/ as .ogg or .wav, and text resources in text/ as .xml or
// .txt.
const ResourceKindRule& resourceKindRule(ResourceKind kind);

}  // namespace inkvale
