#pragma once

#include <cstddef>
#include <vector>

#include "platform/Color.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;

// The star row of the star window (layout type "StarHighlighter"). Every child of the row
// that carries a button is a star, in child order; choosing one tints it and the stars
// before it colorActive and the rest colorNotActive (the star art is white, so the tint is
// the colour seen), and makes its position, counted from 1, the chosen rating.
//
// `rating` is process-wide, as the window's buttons read it: -1 from the moment a row is
// created until a star of it is chosen.
class StarHighlighter final : public Behaviour {
public:
    static constexpr Color colorActive{1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr Color colorNotActive{0.0F, 0.0F, 0.0F, 1.0F};

    // The stars chosen in the row created last; -1 while none is.
    [[nodiscard]] static int rating();

    // The row is read and wired when it is first enabled, which is as it is created, so a
    // window's buttons never see the rating of a window before it.
    void onEnable() override;

    // The star at `index` (from 0) is chosen. GameError naming the index when the row has
    // no such star.
    void selectedChanged(std::size_t index);

    // The row's stars, in order.
    [[nodiscard]] const std::vector<Element*>& highligtingObjects() const {
        return highligtingObjects_;
    }

private:
    void tintUpTo(std::size_t chosenCount);

    // Children of the row, so they live exactly as long as this behaviour does.
    std::vector<Element*> highligtingObjects_;
    bool wired_ = false;
};

}  // namespace inkvale
