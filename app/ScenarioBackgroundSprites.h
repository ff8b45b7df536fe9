#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace inkvale {

class AssetLoader;

// The scenario pictures of the content's scenario images bundle as sprites the screens can
// draw: the catalogue's ScenarioBackgrounds asks for an image name's sprite path (app/ binds
// spritePath as its Source), and this reads the picture through AssetLoader and hands it to
// the drawing's resources under the picture's own path in the content folder
// ("AssetBundles/scenariobackgroundimages/maluta.svg"). A picture is read once for as long as
// the resources keep it (until they are bound again).
class ScenarioBackgroundSprites {
public:
    // `assets` is observed and must outlive this.
    explicit ScenarioBackgroundSprites(AssetLoader& assets) : assets_(assets) {}

    // The sprite path of the image. AssetLoader's GameError, naming the image and the
    // bundle, when the bundle has no such picture or cannot be opened.
    [[nodiscard]] std::string spritePath(std::string_view imageName);

private:
    AssetLoader& assets_;
    // The sprite path each image was provided under.
    std::map<std::string, std::string, std::less<>> provided_;
};

}  // namespace inkvale
