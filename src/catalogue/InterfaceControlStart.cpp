#include <exception>

#include "InterfaceControl.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

// The main screen's start, in its order: what is reported comes first, the load last, since
// the load's end fills the screen that the steps between set up.

void InterfaceControl::startMainScreen() {
    reportAppOpen();
    startGameLoading();
}

void InterfaceControl::reportAppOpen() {
    try {
        BeaconEventControl::appOpen().run();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The app-open event could not be reported", failure);
    }
}

void InterfaceControl::startGameLoading() {
    const GameLoading* loading = GameLoadingBinding::bound();
    if (loading == nullptr || !loading->authorizeIfNeededAndLoad) {
        SimpleLogger::Log(LogType::INFO,
                          "No game loading is bound: the main screen shows without a save");
        return;
    }
    loading->authorizeIfNeededAndLoad();
}

}  // namespace inkvale
