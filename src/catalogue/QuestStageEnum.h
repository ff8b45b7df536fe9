#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace inkvale {

// Whether a chapter can be played or is only announced.
enum class QuestStageEnum : int { READY = 0, IN_PREPARATION = 1 };

// Every member, in numeric order.
inline constexpr std::array<QuestStageEnum, 2> ALL_QUEST_STAGES{QuestStageEnum::READY,
                                                                QuestStageEnum::IN_PREPARATION};

// The member's name, which is also its stored text; "UNKNOWN" for a value outside the enum.
std::string_view toString(QuestStageEnum value);
// The member of that name (exact, case-sensitive); absent for any other text.
std::optional<QuestStageEnum> questStageFromString(std::string_view text);

}  // namespace inkvale
