#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Answer.h"

namespace inkvale {

// A runnable step: its story text and the answers built for it.
class MiniStep {
public:
    explicit MiniStep(std::int32_t id);

    std::int32_t id;
    std::string _description;  // the step text
    std::vector<Answer> answers;

    // Appends an answer; logs "adding answer ..." under QUESTS.
    void addAnswer(std::int32_t answerId, std::string text, std::optional<std::string> condition,
                   AnswerAction action);

    // The text of the first answer with that id. None: logs an error with report and
    // gives the empty text.
    [[nodiscard]] std::string getAnswerTextById(std::int32_t answerId) const;
};

}  // namespace inkvale
