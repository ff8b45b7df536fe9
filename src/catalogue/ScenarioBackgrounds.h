#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/HookBinding.h"

namespace inkvale {

class Image;

// The scenario pictures the main screen shows. They are the background images of the
// content's scenario images bundle, which the content loader reads, and that loader sits
// above this folder: so the screen asks a hook for the picture, and app/ binds the loader
// there with a SourceBinding.
class ScenarioBackgrounds {
public:
    ScenarioBackgrounds() = delete;

    struct Source {
        // The sprite resource path an Image draws for the scenario image of that name (the
        // catalogue's `image`). Throws when the picture cannot be had; the message should
        // name the image and where it was looked for.
        std::function<std::string(std::string_view imageName)> spritePath;
    };
    using SourceBinding = HookBinding<Source>;

    // Puts the scenario's background on the image and returns true. With no source bound
    // the image keeps its picture and that is logged once per process (ERRORS); a source
    // that fails is logged as an error naming the scenario and the image, and the image
    // keeps its picture too. Either way it returns false.
    static bool show(Image& image, std::string_view scenarioName, std::string_view imageName);
};

}  // namespace inkvale
