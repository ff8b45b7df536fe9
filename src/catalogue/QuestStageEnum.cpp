/*
 * Converts stages to text and back through one table, so a new stage needs an entry there to be
 * recognised in either direction.
 */
#include "QuestStageEnum.h"

#include <utility>

namespace inkvale {

namespace {
constexpr std::array<std::pair<QuestStageEnum, std::string_view>, 2> NAMES{{
    {QuestStageEnum::READY, "READY"},
    {QuestStageEnum::IN_PREPARATION, "IN_PREPARATION"},
}};
}

std::string_view toString(QuestStageEnum value) {
    for (const auto& [member, text] : NAMES) {
        if (member == value) {
            return text;
        }
    }
    // This text does not convert back: questStageFromString gives nothing for it.
    return "UNKNOWN";
}

std::optional<QuestStageEnum> questStageFromString(std::string_view text) {
    for (const auto& [member, memberText] : NAMES) {
        if (memberText == text) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
