/*
 * Builds an answer by moving its text, action and condition into place, avoiding further copies.
 */
#include "Answer.h"

#include <utility>

namespace inkvale {

Answer::Answer(std::int32_t id, std::string text, AnswerAction action,
               std::optional<std::string> condition)
    : id(id), text(std::move(text)), action(std::move(action)), condition(std::move(condition)) {}

}  // namespace inkvale
