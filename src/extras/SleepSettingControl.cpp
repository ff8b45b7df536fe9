/*
 * Switches between two screen sleep modes with a countdown. start() sets the device's mode;
 * update() leaves it on a held touch, refills the count on every frame of that touch, and goes
 * back when the count runs out.
 */
#include "SleepSettingControl.h"

#include "platform/AppLifecycle.h"
#include "platform/input/InputSystem.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

void SleepSettingControl::start() {
    unsleepTime_ = settings().number("UNSLEEP_TIME", DEFAULT_UNSLEEP_TIME);
    sleepAsSettingsMode_ = true;
    timeLeft_ = unsleepTime_;
}

void SleepSettingControl::update() {
    const bool held = InputSystem::exists() && InputSystem::current().isPressed();
    if (held) {
        // Asked once per touch that wakes it: the window layer keeps the request.
        if (sleepAsSettingsMode_) {
            AppLifecycle::current().keepScreenAwake();
        }
        sleepAsSettingsMode_ = false;
        timeLeft_ = unsleepTime_;
        SimpleLogger::Log(LogType::TRACE_DEBUG, "never sleep mode");
        return;
    }
    if (sleepAsSettingsMode_) {
        return;
    }
    // Runs only in never-sleep mode with no touch held: from 60 seconds, frames of 0.5 seconds
    // bring the device's setting back on the 120th.
    timeLeft_ -= static_cast<float>(GameLoop::current().deltaTime());
    if (timeLeft_ <= 0.0F) {
        timeLeft_ = unsleepTime_;
        sleepAsSettingsMode_ = true;
        AppLifecycle::current().useSystemScreenSleep();
        SimpleLogger::Log(LogType::TRACE_DEBUG, "settings sleep mode");
    }
}

}  // namespace inkvale
