#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "extras/TipObject.h"
#include "extras/TipsPanel.h"

namespace inkvale {

class Button;
class RoutineRunner;

// The main-menu tutorial: walks a new player through the main screen tip by tip
// (MainMenuTips) on the shared tip panel. A tappable tip waits for a tap on the marked
// element and passes it on, so the screen really switches the scenario, opens the picker
// and the quest list; the others advance with the next button. It ends when the tips run
// out (LEARNING_PASSED is set as the last one shows) or on skip, and either way offers
// the sign-in.
//
// One per process (`instance`), since the main scene stays loaded for the whole run; the
// panel it shows lives in that scene and is observed, so an unloaded scene only ends the
// tutorial's view of it.
class PlayerLearning {
public:
    PlayerLearning();
    ~PlayerLearning();
    PlayerLearning(const PlayerLearning&) = delete;
    PlayerLearning& operator=(const PlayerLearning&) = delete;

    // The current process's tutorial, made on first use.
    static PlayerLearning& instance();

    // Reports the tutorial's begin, builds the panel in "CanvasMain" and the tips, and
    // shows tip 0. A tutorial already running starts over (one panel only). A panel that
    // cannot be built is logged as an error and nothing else happens.
    void startLearning();
    // LEARNING_PASSED, then stopLearning; no completion is reported.
    void skipLearning();
    // Destroys the panel, clears the tips and offers the sign-in.
    void stopLearning();
    // Shows tip `index`; past the last one reports the completion and stops. A tip that
    // fails (its element not on the screen, say) is logged as an error and the next
    // follows.
    void showTip(std::size_t index);

    [[nodiscard]] const std::vector<TipObject>& tips() const { return tips_; }
    // The panel while the tutorial runs, or null.
    [[nodiscard]] TipsPanel* learnPanel() const { return panel_.get(); }
    // The tip on screen, or none.
    [[nodiscard]] std::optional<std::size_t> shownTip() const { return shown_; }

private:
    void buildTips();
    // What a tap on the button that advances tip `index` does.
    void advanceFrom(std::size_t index);
    void tipFailed(std::size_t index, const std::exception& failure);
    RoutineRunner& routines();

    std::vector<TipObject> tips_;
    std::unique_ptr<TipsPanel> panel_;
    std::optional<std::size_t> shown_;
    // Last, so the waiting routines go before what they use.
    std::unique_ptr<RoutineRunner> routines_;
};

}  // namespace inkvale
