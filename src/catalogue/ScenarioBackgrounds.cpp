#include "ScenarioBackgrounds.h"

#include <exception>

#include "platform/Process.h"
#include "platform/elements/Image.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

struct BackgroundsState {
    bool missingSourceLogged = false;
};

}  // namespace

bool ScenarioBackgrounds::show(Image& image, std::string_view scenarioName,
                               std::string_view imageName) {
    const Source* source = SourceBinding::bound();
    if (source == nullptr || !source->spritePath) {
        // Every switch of scenario comes here; one line says it all.
        BackgroundsState& state = Process::current().state<BackgroundsState>();
        if (!state.missingSourceLogged) {
            state.missingSourceLogged = true;
            SimpleLogger::Log(LogType::ERRORS,
                              "No scenario background source is bound: scenario pictures keep "
                              "the picture of their element (first asked for image \"" +
                                  std::string(imageName) + "\" of scenario " +
                                  std::string(scenarioName) + ")");
        }
        return false;
    }
    try {
        std::string sprite = source->spritePath(imageName);
        image.sprite = std::move(sprite);
        return true;
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't show the background image \"" + std::string(imageName) +
                                "\" of scenario " + std::string(scenarioName),
                            failure);
        return false;
    }
}

}  // namespace inkvale
