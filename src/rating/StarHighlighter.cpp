/*
 * Turns a row of buttons into a star rating that is kept in process state, so static readers need
 * no pointer to the row. Enabling resets the rating and gives each star its index, and a click
 * passes that index on to set the rating and repaint the row.
 */
#include "rating/StarHighlighter.h"

#include <string>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"

namespace inkvale {

namespace {

struct StarRating {
    int rating = -1;
};

StarRating& state() {
    return Process::current().state<StarRating>();
}

}  // namespace

int StarHighlighter::rating() {
    return state().rating;
}

void StarHighlighter::onEnable() {
    // Enabling again must not append the stars and their handlers a second time, nor wipe a rating
    // already chosen.
    if (wired_) {
        return;
    }
    wired_ = true;
    state().rating = -1;
    element().forEachChild([this](Element& child) {
        Button* button = child.get<Button>();
        if (button == nullptr) {
            return;
        }
        // Counts stars, not children: with a label first and two buttons after it, the buttons get
        // 0 and 1.
        const std::size_t index = highligtingObjects_.size();
        highligtingObjects_.push_back(&child);
        // The handler belongs to the star, which goes with the row and so with this.
        button->addClickHandler([this, index] { selectedChanged(index); });
    });
    tintUpTo(0);
}

void StarHighlighter::selectedChanged(std::size_t index) {
    if (index >= highligtingObjects_.size()) {
        throw GameError("The star row " + element().name() + " has no star " +
                        std::to_string(index) + "; it has " +
                        std::to_string(highligtingObjects_.size()));
    }
    state().rating = static_cast<int>(index) + 1;
    tintUpTo(index + 1);
}

void StarHighlighter::tintUpTo(std::size_t chosenCount) {
    for (std::size_t i = 0; i < highligtingObjects_.size(); ++i) {
        if (Image* image = highligtingObjects_[i]->get<Image>()) {
            image->color = i < chosenCount ? colorActive : colorNotActive;
        }
    }
}

}  // namespace inkvale
