/*
 * Chooses the sprite an image shows for a scenario: the one the bound source resolves, or the
 * placeholder. Every return path overwrites the sprite, so a reused image does not keep the
 * picture of the scenario before. Failures end in a log entry and a false result, and per-process
 * state keeps repeated calls from logging the same fault again.
 */
#include "ScenarioBackgrounds.h"

#include <exception>
#include <set>

#include "platform/Process.h"
#include "platform/elements/Image.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

struct BackgroundsState {
    bool missingSourceLogged = false;
    std::set<std::string, std::less<>> failedImagesLogged;
};

}  // namespace

bool ScenarioBackgrounds::show(Image& image, std::string_view scenarioName,
                               std::string_view imageName) {
    if (imageName.empty()) {
        // The catalogue gives the scenario no picture (a test scenario): nothing to report.
        image.sprite = std::string(PLACEHOLDER_SPRITE);
        return false;
    }
    BackgroundsState& state = Process::current().state<BackgroundsState>();
    const Source* source = SourceBinding::bound();
    // A source can be bound with an empty function. Calling that would throw
    // std::bad_function_call and be logged once per image instead of once in all.
    if (source == nullptr || !source->spritePath) {
        // Every switch of scenario comes here; one line says it all.
        if (!state.missingSourceLogged) {
            state.missingSourceLogged = true;
            SimpleLogger::Log(LogType::ERRORS,
                              "No scenario background source is bound: scenario pictures show "
                              "the placeholder (first asked for image \"" +
                                  std::string(imageName) + "\" of scenario " +
                                  std::string(scenarioName) + ")");
        }
        image.sprite = std::string(PLACEHOLDER_SPRITE);
        return false;
    }
    try {
        std::string sprite = source->spritePath(imageName);
        image.sprite = std::move(sprite);
        return true;
    } catch (const std::exception& failure) {
        // The second member is true only for a name not yet in the set, so a later failure of the
        // same image is silent, even for another scenario.
        if (state.failedImagesLogged.emplace(imageName).second) {
            SimpleLogger::Error("Can't show the background image \"" + std::string(imageName) +
                                    "\" of scenario " + std::string(scenarioName) +
                                    ": showing the placeholder",
                                failure);
        }
        image.sprite = std::string(PLACEHOLDER_SPRITE);
        return false;
    }
}

}  // namespace inkvale
