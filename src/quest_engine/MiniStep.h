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

    // What an end step of the file closes the run with; a step that is not an end is None.
    // The reader gives an ending its look by it (the end answer itself decides the result).
    enum class Ending { None, Success, Failure };

    std::int32_t id;
    std::string _description;  // the step text
    std::vector<Answer> answers;
    Ending ending = Ending::None;

    // Appends an answer; logs "adding answer ..." under QUESTS.
    void addAnswer(std::int32_t answerId, std::string text, std::optional<std::string> condition,
                   AnswerAction action);

    // The text of the first answer with that id. None: logs an error with report and
    // gives the empty text.
    [[nodiscard]] std::string getAnswerTextById(std::int32_t answerId) const;
};

}  // namespace inkvale
