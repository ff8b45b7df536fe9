#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace inkvale {

class Element;

// The rate-the-app offer ("Prefabs/RateUs"): after a passed quest, once the player has
// score enough and has neither rated nor refused, it asks for a rating in the store. Its
// three answers: later (the offer comes again at the next occasion), never, and rate
// (the store page opens and 50 essence are given as thanks). Never and rate set the
// PLAYER_ALREADY_RATE preference, which ends the offers for good.
//
// While the offer is shown its parent's controls are locked (a canvas group on the
// parent, not interactable), so only the offer answers. State belongs to the current
// Process: the offer shown (`instance`) and the parent it locked.
class RateUsControl {
public:
    RateUsControl() = delete;

    static constexpr std::string_view LATER_PATH = "Panel/PanelTitle/Image";
    static constexpr std::string_view NEVER_PATH = "Panel/PanelButtons/ButtonNo/Text";
    static constexpr std::string_view RATE_PATH = "Panel/PanelButtons/ButtonYes/Text";

    // Not rated or refused yet (PLAYER_ALREADY_RATE false), and a total score of at least
    // Settings::SCORE_LIMIT_TO_OFFER_RATE_US. Reads the player preferences, so only once
    // they are loaded.
    [[nodiscard]] static bool isTimeToOfferRateUs();

    // Shows the offer stretched over the first active element of that name in the loaded
    // scenes. A missing one is logged as the error "Can't find parent object for rate us
    // offer: " + name and nothing is shown. An offer still shown is disposed of first. A
    // button of the offer that cannot be wired is logged as "Error during inialization
    // button." with the failure; when none can be, the offer is taken away again, as the
    // player could not leave it. A template that cannot be made is thrown on, with the
    // parent unlocked.
    static void showOffer(std::string_view parentName);

    // When the offer is shown: unlocks its parent's controls and destroys it. Harmless
    // otherwise.
    static void dispose();

    // The answers, as the offer's buttons call them.
    // Later: dispose, nothing stored.
    static void later();
    // Never: PLAYER_ALREADY_RATE, the event rate_us with "action" "never", dispose, and a
    // save so the refusal outlasts the session.
    static void never();
    // Rate: opens RATE_URL through the platform's UrlOpener, sets PLAYER_ALREADY_RATE,
    // disposes, gives the award (saving the game) and reports rate_us with "action" "rated".
    // When the page cannot be opened the failure is logged and the offer stays, with
    // nothing set or given.
    static void rate();

    // The store page: the running settings' RATE_URL when set, else
    // Settings::DEFAULT_RATE_URL.
    [[nodiscard]] static std::string rateUrl();

    // The offer shown, or null.
    [[nodiscard]] static Element* instance();
};

}  // namespace inkvale
