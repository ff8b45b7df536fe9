#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace inkvale {

// The names of the events the game reports to its backend. The name sent is the member's
// name; the numbers are fixed so that the list reads the same everywhere.
enum class EventEnum : int {
    quest_started = 0,
    quest_passed = 1,
    quest_bought = 2,
    successful_end_found = 3,
    hack_detected = 4,
    ad_shown = 5,
    quest_rated = 6,
    start_quest_userinfo = 7,
    start_quest_answer = 8,
    start_quest_repeat = 9,
    essence_bought = 10,
    shop_item_bought = 11,
    scenario_bought = 12,
    critical_error = 13,
    error = 14,
    quest_error = 15,
    game_session = 16,
    app_version_updated = 17,
    wrong_resp_code = 18,
    rate_us = 19,
    purchase_error = 20,
    load_last_fork = 21,
    user_error_report = 22,
    dialog_result = 23,
    promo_code_activated = 24,
    first_purchase_bonus = 25,
    promo_bundle_bought = 26,
    eye_used = 27,
    bookmark_used = 28,
};

inline constexpr std::size_t EVENT_ENUM_COUNT = 29;

// Every member in number order.
const std::array<EventEnum, EVENT_ENUM_COUNT>& allEventEnums();

// The member's name: the event name sent to the backend.
std::string_view toString(EventEnum event);
// The member of that name (letter case counts); absent for any other text.
std::optional<EventEnum> eventEnumFromString(std::string_view name);

}  // namespace inkvale
