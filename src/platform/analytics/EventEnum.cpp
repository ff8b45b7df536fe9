/*
 * Maps the backend events to their names and back through one table indexed by the member's
 * number. Both directions and the list of all members rely on the numbers running from 0 without
 * gaps.
 */
#include "EventEnum.h"

#include <algorithm>
#include <cstddef>

namespace inkvale {

namespace {

// The order must match the numbers in EventEnum: a name moved here would be reported for another
// event.
constexpr std::array<std::string_view, EVENT_ENUM_COUNT> NAMES{
    "quest_started",
    "quest_passed",
    "quest_bought",
    "successful_end_found",
    "hack_detected",
    "ad_shown",
    "quest_rated",
    "start_quest_userinfo",
    "start_quest_answer",
    "start_quest_repeat",
    "essence_bought",
    "shop_item_bought",
    "scenario_bought",
    "critical_error",
    "error",
    "quest_error",
    "game_session",
    "app_version_updated",
    "wrong_resp_code",
    "rate_us",
    "purchase_error",
    "load_last_fork",
    "user_error_report",
    "dialog_result",
    "promo_code_activated",
    "first_purchase_bonus",
    "promo_bundle_bought",
    "eye_used",
    "bookmark_used",
};

std::array<EventEnum, EVENT_ENUM_COUNT> makeAll() {
    std::array<EventEnum, EVENT_ENUM_COUNT> all{};
    for (std::size_t i = 0; i < EVENT_ENUM_COUNT; ++i) {
        all.at(i) = static_cast<EventEnum>(i);
    }
    return all;
}

}  // namespace

const std::array<EventEnum, EVENT_ENUM_COUNT>& allEventEnums() {
    static const std::array<EventEnum, EVENT_ENUM_COUNT> all = makeAll();
    return all;
}

std::string_view toString(EventEnum event) {
    // A negative number turns into a huge index, so the single bound check below catches it too.
    const auto index = static_cast<std::size_t>(event);
    return index < NAMES.size() ? NAMES.at(index) : std::string_view("unknown_event");
}

std::optional<EventEnum> eventEnumFromString(std::string_view name) {
    const auto it = std::find(NAMES.begin(), NAMES.end(), name);
    if (it == NAMES.end()) {
        return std::nullopt;
    }
    // The offset in the table is the member's number: "quest_bought" is found at 2, which is
    // EventEnum::quest_bought.
    return static_cast<EventEnum>(it - NAMES.begin());
}

}  // namespace inkvale
