#pragma once

#include "AppLifecycle.h"

namespace inkvale {

// Counts the requests; stands in until the window exists, and in tests.
class RecordingAppLifecycle final : public AppLifecycle {
public:
    void moveTaskToBack() override { ++moveTaskToBackCalls; }
    void useSystemScreenSleep() override { ++useSystemScreenSleepCalls; }
    void keepScreenAwake() override { ++keepScreenAwakeCalls; }
    int moveTaskToBackCalls = 0;
    int useSystemScreenSleepCalls = 0;
    int keepScreenAwakeCalls = 0;
};

}  // namespace inkvale
