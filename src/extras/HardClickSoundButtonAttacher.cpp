/*
 * Hooks the strong click sound onto the button of its own element at start; a missing button is
 * thrown and caught within start(), so it ends as a log line and the button stays silent.
 */
#include "extras/HardClickSoundButtonAttacher.h"

#include <exception>
#include <string>

#include "extras/MusicControl.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

void HardClickSoundButtonAttacher::start() {
    try {
        Button* button = element().get<Button>();
        if (button == nullptr) {
            throw GameError("the element has no button");
        }
        // The control is looked up at each click, so a click while none is bound plays nothing.
        button->addClickHandler([] {
            if (MusicControl* music = MusicControl::instance()) {
                music->playHardClick();
            }
        });
    } catch (const std::exception& failure) {
        SimpleLogger::Log("Failed attach HARD click sound to object " + element().name() +
                          "\nBecause of error: " + failure.what());
    }
}

}  // namespace inkvale
