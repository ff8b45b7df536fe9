#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/HookBinding.h"

namespace inkvale {

class Image;

// The scenario pictures the main screen and the picker show. They are the background
// images of the content's scenario images bundle, which the content loader reads, and that
// loader sits above this folder: so the screens ask a hook for the picture, and app/ binds
// the loader there with a SourceBinding.
class ScenarioBackgrounds {
public:
    ScenarioBackgrounds() = delete;

    // What a scenario shows when its own picture cannot be had: a framed sheet with a
    // closed book, so the picture of the scenario shown before never stays under another
    // scenario's name.
    static constexpr std::string_view PLACEHOLDER_SPRITE =
        "Images/Interface/MainScreen/scenario_placeholder";

    struct Source {
        // The sprite resource path an Image draws for the scenario image of that name (the
        // catalogue's `image`). Throws when the picture cannot be had; the message should
        // name the image and where it was looked for.
        std::function<std::string(std::string_view imageName)> spritePath;
    };
    using SourceBinding = HookBinding<Source>;

    // Puts the scenario's background on the image and returns true. Otherwise the image
    // shows PLACEHOLDER_SPRITE and it returns false: for a scenario the catalogue gives no
    // image name (quietly), with no source bound (logged once per
    // process, ERRORS), or when the source fails (logged as an error naming the image and
    // the scenario, once per image and process: the picker asks for every picture at each
    // load of the save, and one missing file is one fault).
    static bool show(Image& image, std::string_view scenarioName, std::string_view imageName);
};

}  // namespace inkvale
