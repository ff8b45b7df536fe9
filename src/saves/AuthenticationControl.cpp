#include "saves/AuthenticationControl.h"

#include "platform/GameError.h"

namespace inkvale {

// AuthenticationControl is not built yet beyond telling that nobody is signed in.

bool AuthenticationControl::isAuthenticated() {
    return false;
}

std::optional<std::string> AuthenticationControl::playerId() {
    return std::nullopt;
}

void AuthenticationControl::showSignInMessage() {
    throw GameError("AuthenticationControl::showSignInMessage is not built yet");
}

}  // namespace inkvale
