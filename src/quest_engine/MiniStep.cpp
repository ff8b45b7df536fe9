/*
 * Collects a step's answers in the order they are added and finds an answer's text by a linear
 * search over them.
 */
#include "MiniStep.h"

#include <utility>

#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

MiniStep::MiniStep(std::int32_t id) : id(id) {}

void MiniStep::addAnswer(std::int32_t answerId, std::string text,
                         std::optional<std::string> condition, AnswerAction action) {
    // The message is built only while QUESTS logging is on, and it has to come before the
    // emplace_back below, which moves text away.
    if (SimpleLogger::isActive(LogType::QUESTS)) {
        SimpleLogger::Log(LogType::QUESTS,
                          "adding answer " + text + " to screen " + std::to_string(id) + ": " +
                              std::string(TextUtil::firstCharacters(_description, 20)) + "...");
    }
    answers.emplace_back(answerId, std::move(text), std::move(action), std::move(condition));
}

std::string MiniStep::getAnswerTextById(std::int32_t answerId) const {
    // Ids are not checked for duplicates when added, so the earliest answer with the id wins.
    for (const Answer& answer : answers) {
        if (answer.id == answerId) {
            return answer.text;
        }
    }
    SimpleLogger::Error("Error during receiving answer text by id " + std::to_string(answerId) +
                        ", in step with id " + std::to_string(id) + ", " +
                        TextUtil::padRightAndCut(_description, 10));
    return {};
}

}  // namespace inkvale
