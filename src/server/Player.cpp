/*
 * Hands a rating row's own data to the profile panel.
 */
#include "server/Player.h"

#include "server/PlayerProfileView.h"

namespace inkvale {

void Player::showProfile() const {
    if (ProfilePanel != nullptr) {
        ProfilePanel->showPlayerInfo(nick, picture, stats);
    }
}

}  // namespace inkvale
