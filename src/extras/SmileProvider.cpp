/*
 * Finds the sprite path for a mascot face. getSmileSprite() looks for the name from spriteName()
 * in the list from sprites(), and falls back to the list's second entry. The list lives in the
 * current Process's state, so the folder is read once for each process.
 */
#include "SmileProvider.h"

#include <algorithm>
#include <optional>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/resources/ResourceKind.h"
#include "platform/resources/Resources.h"

namespace inkvale {

namespace {

// An unset optional means the folder has not been listed yet; a folder that turned out empty is a
// set, empty vector and is not listed again.
struct SmileSprites {
    std::optional<std::vector<std::string>> names;
};

}  // namespace

std::string SmileProvider::spriteName(SmileEnum smile) {
    // A value outside the enum matches no case and keeps this 13. Sprite numbers are not the
    // enum's own: pokerFace is 5 but uses sprite 3, so a cast cannot replace the switch.
    int number = 13;
    switch (smile) {
        case SmileEnum::wide_smile:
            number = 0;
            break;
        case SmileEnum::smile:
            number = 1;
            break;
        case SmileEnum::smile_blink:
            number = 2;
            break;
        case SmileEnum::full_smile:
            number = 13;
            break;
        case SmileEnum::shock:
            number = 4;
            break;
        case SmileEnum::pokerFace:
            number = 3;
            break;
        case SmileEnum::upset:
            number = 5;
            break;
        case SmileEnum::dontKnow:
            number = 6;
            break;
        case SmileEnum::disgusting:
            number = 7;
            break;
        case SmileEnum::boring:
            number = 8;
            break;
        case SmileEnum::bigEyes:
            number = 12;
            break;
        case SmileEnum::teethSmile:
            number = 14;
            break;
        case SmileEnum::mad:
            number = 15;
            break;
        case SmileEnum::defaultValue:
            number = 13;
            break;
    }
    return "LearningSmileSprites_" + std::to_string(number);
}

const std::vector<std::string>& SmileProvider::sprites() {
    SmileSprites& state = Process::current().state<SmileSprites>();
    if (!state.names) {
        state.names = Resources::current().namesIn(ResourceKind::Sprite, FOLDER);
    }
    return *state.names;
}

std::string SmileProvider::getSmileSprite(SmileEnum smile) {
    const std::vector<std::string>& names = sprites();
    const std::string wanted = spriteName(smile);
    if (std::find(names.begin(), names.end(), wanted) != names.end()) {
        return std::string(FOLDER) + "/" + wanted;
    }
    // Reached only when the wanted name is missing; names[1] below needs two entries.
    if (names.size() < 2) {
        throw GameError("No mascot face '" + wanted + "' in " + std::string(FOLDER) +
                        ", and no second sprite there to stand in for it");
    }
    return std::string(FOLDER) + "/" + names[1];
}

}  // namespace inkvale
