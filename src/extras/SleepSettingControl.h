#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Keeps the screen lit while the player touches it (layout type "SleepSettingControl",
// setting "UNSLEEP_TIME", seconds, 60 unless set): a held touch switches to "never sleep"
// and restarts the count; UNSLEEP_TIME seconds after the last touch the device's own sleep
// setting applies again. It starts with the device's setting in force.
class SleepSettingControl final : public Behaviour {
public:
    static constexpr float DEFAULT_UNSLEEP_TIME = 60.0F;

    void start() override;
    void update() override;

    [[nodiscard]] bool sleepAsSettingsMode() const { return sleepAsSettingsMode_; }
    [[nodiscard]] float timeLeft() const { return timeLeft_; }

private:
    float unsleepTime_ = DEFAULT_UNSLEEP_TIME;
    float timeLeft_ = DEFAULT_UNSLEEP_TIME;
    bool sleepAsSettingsMode_ = true;
};

}  // namespace inkvale
