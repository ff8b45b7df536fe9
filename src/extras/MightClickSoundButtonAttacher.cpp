/*
 * Gives the button on its element the soft click sound. The handler added at start keeps no
 * pointer to the music control, and a missing button ends in the log, not in an exception leaving
 * start().
 */
#include "extras/MightClickSoundButtonAttacher.h"

#include <exception>

#include "extras/MusicControl.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

void MightClickSoundButtonAttacher::start() {
    try {
        Button* button = element().get<Button>();
        if (button == nullptr) {
            throw GameError("the element has no button");
        }
        // MusicControl::instance() may be null at the moment of a click; the click then makes no
        // sound.
        button->addClickHandler([] {
            if (MusicControl* music = MusicControl::instance()) {
                music->playMightClick();
            }
        });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Failed attach MIGHT click sound to object " + element().name(),
                            failure);
    }
}

}  // namespace inkvale
