/*
 * Joins the cloud service's sign-in to the account panel and to the loading of the game. A sign-in
 * only starts here; its outcome comes back through the service's events, which must be followed
 * before signIn() is called. Success, failure and log-out each update the stored USER_AUTHORIZED
 * flag and the state in the Process, then call SaveLoader::initGameLoading(). The panel is redrawn
 * from that state, so the state has to change first.
 */
#include "saves/AuthenticationControl.h"

#include <exception>

#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/cloud/CloudSaveService.h"
#include "platform/cloud/CloudServices.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

struct AuthenticationState {
    bool isAuthenticated = false;
    // The service whose sign-in events are followed (observed), so they are followed once.
    CloudSaveService* followed = nullptr;
};

AuthenticationState& state() {
    return Process::current().state<AuthenticationState>();
}

// The one source of the player's id and name. Both conditions matter: after logOut() the flag is
// false, so no player is given even if the service's own sign-out failed, and a process without a
// service is answered with nothing instead of being asked.
std::optional<CloudSaveService::Player> signedInPlayer() {
    if (!state().isAuthenticated || !CloudServices::has()) {
        return std::nullopt;
    }
    return CloudServices::current().currentPlayer();
}

void followSignInEvents() {
    if (!CloudServices::has()) {
        SimpleLogger::Error("No cloud service is bound: the sign-in events cannot be followed");
        return;
    }
    CloudSaveService& service = CloudServices::current();
    // The service is recognised by its address. Without this check each new set-up of the panel
    // would add the handlers again, and one sign-in would then load the game several times.
    if (state().followed == &service) {
        return;
    }
    state().followed = &service;
    service.signedIn.add(AuthenticationControl::authenticationSucceeded);
    service.signInFailed.add(AuthenticationControl::authenticationFailed);
}

// Looks the panel up anew each time, because a sign-in can finish while no scene with the panel is
// loaded; nothing is drawn then.
void refreshAccountPanel() {
    Element* panel = SceneManager::current().find(AuthenticationControl::PANEL_ACCOUNT);
    if (panel == nullptr) {
        return;  // reported when the panel was set up
    }
    AuthenticationControl::setAccountName(*panel);
    AuthenticationControl::setImage(*panel);
}

// Finds a named child and its component, throwing when either is missing. The callers catch this
// separately, so a panel without its text still gets its icon.
template <class Part>
Part& partOf(const Element& panel, std::string_view name) {
    const Element* child = panel.findPath(name);
    Part* part = child != nullptr ? child->get<Part>() : nullptr;
    if (part == nullptr) {
        throw GameError("The account panel " + panel.name() + " has no \"" + std::string(name) +
                        "\" to show it in");
    }
    return *part;
}

}  // namespace

bool AuthenticationControl::isAuthenticated() {
    return state().isAuthenticated;
}

std::optional<std::string> AuthenticationControl::playerId() {
    std::optional<CloudSaveService::Player> player = signedInPlayer();
    if (!player) {
        return std::nullopt;
    }
    return std::move(player->playerId);
}

std::optional<std::string> AuthenticationControl::userName() {
    std::optional<CloudSaveService::Player> player = signedInPlayer();
    if (!player) {
        return std::nullopt;
    }
    return std::move(player->userName);
}

void AuthenticationControl::setUpAccountPanel() {
    Element* panel = SceneManager::current().find(PANEL_ACCOUNT);
    if (panel == nullptr) {
        SimpleLogger::Error(PANEL_NOT_FOUND);
    } else {
        if (Button* button = panel->get<Button>(); button != nullptr) {
            // The panel's one handler: setting it up again replaces it.
            button->removeAllClickHandlers();
            button->addClickHandler(accountButtonClick);
        } else {
            SimpleLogger::Error("The account panel " + panel->name() +
                                " has no button: the account cannot be changed from it");
        }
        setAccountName(*panel);
        setImage(*panel);
    }
    // Outside the branches above, so the events are followed even when the panel is missing.
    followSignInEvents();
}

// When the player was signed in, loading is not started here: it follows from
// authenticationSucceeded() or authenticationFailed(), so the game loads after the account is
// known.
void AuthenticationControl::authorizeIfNeededAndLoad() {
    if (PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED)) {
        initAuthentication();
    } else {
        SaveLoader::initGameLoading();
    }
}

void AuthenticationControl::initAuthentication() {
    LoadingScreen::showWithBlur(LOADING_TITLE, LOADING_TEXT);
    try {
        // Without the events followed the answer would reach nobody and the loading
        // screen would stay for ever.
        followSignInEvents();
        // With no service bound, following the events only logs an error; it is this call that
        // then fails and leads to the catch below.
        CloudServices::current().signIn();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Sign-in could not start", failure);
        // Called directly, since no event will come for a sign-in that never started. It also
        // takes the loading screen away and goes on to load the game.
        authenticationFailed();
    }
}

void AuthenticationControl::showSignInMessage() {
    if (isAuthenticated()) {
        return;
    }
    MessageControl::showDialog(SIGN_IN_TITLE,
                               std::string(SIGN_IN_TEXT_START) + std::string(SIGN_IN_PLATFORM) +
                                   std::string(SIGN_IN_TEXT_END),
                               YES, NO, initAuthentication, {});
}

// One button serves both directions: it offers the sign-in when signed out and the unbinding when
// signed in. Unbinding takes two dialogs, this one and showAccountLogOutMessage(). Without a name
// the question still shows, ending in "- ?".
void AuthenticationControl::accountButtonClick() {
    if (!isAuthenticated()) {
        showSignInMessage();
        return;
    }
    MessageControl::showDialog(
        LOGOUT_TITLE,
        std::string(LOGOUT_TEXT_START) + userName().value_or("") + std::string(LOGOUT_TEXT_END),
        UNBIND, NO, showAccountLogOutMessage, {});
}

// "No" is not a cancel here. "Yes" leaves the progress on the account and logs out; "No" hands
// over to Saver, which brings the save to this device first.
void AuthenticationControl::showAccountLogOutMessage() {
    MessageControl::showDialog(
        UNBIND_TITLE, UNBIND_TEXT, YES, NO,
        [] {
            if (const SettingsPanel* settings = SettingsPanelBinding::bound();
                settings != nullptr && settings->close) {
                settings->close();
            }
            logOut();
        },
        Saver::moveSaveFromAccountToLocalAndLogout);
}

void AuthenticationControl::logOut() {
    try {
        CloudServices::current().signOut();
    } catch (const std::exception& failure) {
        // A failed sign-out is only logged: the player still counts as logged out locally, and the
        // next start does not sign in by itself.
        SimpleLogger::Error("Signing out of the cloud service failed", failure);
    }
    state().isAuthenticated = false;
    MessageControl::showToastMessage(LOGGED_OUT_TOAST);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, false);
    refreshAccountPanel();
    SaveLoader::initGameLoading();
}

void AuthenticationControl::authenticationSucceeded() {
    PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, true);
    // Must come before the refresh and the toast: userName() is absent while the flag is false, so
    // the panel would show NOT_BOUND and the greeting would lack the name.
    state().isAuthenticated = true;
    refreshAccountPanel();
    MessageControl::showToastMessage(std::string(WELCOME_TOAST) + userName().value_or(""));
    SaveLoader::initGameLoading();
}

void AuthenticationControl::authenticationFailed() {
    PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, false);
    state().isAuthenticated = false;
    // Hidden before the message box, as the loading screen shown by initAuthentication() has no
    // other end on this path. The game is then loaded all the same, without an account.
    LoadingScreen::hide();
    MessageControl::showMessageBox(FAILED_TITLE, FAILED_TEXT);
    SaveLoader::initGameLoading();
}

void AuthenticationControl::setAccountName(Element& panel) {
    try {
        partOf<Text>(panel, PANEL_TEXT).text =
            isAuthenticated() ? userName().value_or("") : std::string(NOT_BOUND);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(ACCOUNT_NAME_FAILED, failure);
    }
}

void AuthenticationControl::setImage(Element& panel) {
    try {
        partOf<Image>(panel, PANEL_IMAGE).sprite =
            std::string(isAuthenticated() ? SIGNED_IN_ICON : SIGNED_OUT_ICON);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(ACCOUNT_IMAGE_FAILED, failure);
    }
}

}  // namespace inkvale
