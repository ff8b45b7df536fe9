#pragma once

#include <string_view>

namespace inkvale {

class Element;

// A full-screen loading overlay on the active canvas (SceneControl::getActiveSceneCanvas)
// while something slow happens: starting a quest, loading the save, signing in. One at a
// time; it lasts until hide() or until the scene holding its canvas is unloaded. State
// belongs to the current Process. Failures are logged with report and swallowed: the game
// goes on without the overlay.
class LoadingScreen {
public:
    LoadingScreen() = delete;

    // Opaque, with a picture.
    static constexpr std::string_view LOADING_SCREEN_PREFAB = "Prefabs/LoadingScreen";
    // See-through, with the texts "titleText" and "descrText".
    static constexpr std::string_view LOADING_TRANSPARENT_PREFAB =
        "Prefabs/LoadingTransparentScreen";
    static constexpr std::string_view TITLE_TEXT = "titleText";
    static constexpr std::string_view DESCR_TEXT = "descrText";

    // The see-through overlay with a title and a description.
    static void showWithBlur(std::string_view title, std::string_view description);
    // The opaque overlay.
    static void showWithPicture();
    // An overlay made from the template, stretched over the active canvas, replacing the one
    // shown. No active canvas: the error is logged and nothing is shown.
    static void show(std::string_view templatePath);

    // Replace the texts of the shown overlay; nothing happens when none is shown.
    static void setTitleText(std::string_view text);
    static void setDescrText(std::string_view text);

    // Removes the overlay when one is shown.
    static void hide();

    // The overlay shown now, or null.
    [[nodiscard]] static Element* instance();
};

}  // namespace inkvale
