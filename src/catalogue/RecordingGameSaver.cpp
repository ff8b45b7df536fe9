/*
 * Reduces each save request to one entry of copied scenario names, so a recorded entry outlives
 * the scenarios it was taken from.
 */
#include "RecordingGameSaver.h"

namespace inkvale {

void RecordingGameSaver::save(const std::optional<LiveScenarios>& scenarios) {
    if (!scenarios) {
        saves_.emplace_back(std::nullopt);
        return;
    }
    std::vector<std::string> names;
    names.reserve(scenarios->size());
    for (const auto& scenario : *scenarios) {
        names.push_back(scenario->getName());
    }
    saves_.emplace_back(std::move(names));
}

}  // namespace inkvale
