#pragma once

#include <string_view>

#include "platform/input/BackKeyHold.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The reader's back-to-menu button (layout type "BackButtonClickedInQuestAttacher", on the
// button itself): while the reader is the open scene a tap asks whether to leave for the
// menu, and yes pauses the run (its progress is kept and continuing costs no ink). The
// main screen's back key handling calls the same action while the reader is open; until
// that screen exists the button answers the back key itself while its scene is loaded.
class BackButtonClickedInQuestAttacher final : public Behaviour {
public:
    // Offers the way back to the menu when the reader is open, and in every case sets the
    // settings panel's "isShowing" flag.
    static void buttonBackClickedAction();

    void start() override;
    void onDestroy() override;

private:
    BackKeyHold backKey_;
};

}  // namespace inkvale
