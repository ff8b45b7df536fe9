#pragma once

#include <functional>
#include <string_view>

namespace inkvale {

class Element;

// The star window in which the player rates the quest just played ("Prefabs/RatePanel"):
// a title, a row of stars (StarHighlighter), a confirming button and a close mark. Both
// buttons hand the rating chosen (-1 for none) to their callback and then destroy the
// window, so closing also hands over a star that was chosen.
class ChooseRatingWindow {
public:
    using RatingCallback = std::function<void(int rating)>;

    ChooseRatingWindow() = delete;

    static constexpr std::string_view TITLE_PATH = "Panel/Title";
    static constexpr std::string_view OK_PATH = "Panel/ButtonOk";
    static constexpr std::string_view CLOSE_PATH = "ButtonClose";

    // Creates the window stretched over `parent` (observed; the window lives in its tree),
    // shows `title` and wires the buttons; an empty callback is skipped. A failure (no
    // parent: "Parent is null! For title: " + title; a template that cannot be made or
    // lacks a part) is logged as the error "Error in showing set rating panel: " + its
    // message and thrown on, and no half-made window stays behind.
    static void requestPlayerToRate(Element* parent, std::string_view title, RatingCallback onOk,
                                    RatingCallback onClose);
};

}  // namespace inkvale
