#pragma once

#include "AppLifecycle.h"

namespace inkvale {

// Counts the requests; stands in until the window exists, and in tests.
class RecordingAppLifecycle final : public AppLifecycle {
public:
    void moveTaskToBack() override { ++moveTaskToBackCalls; }
    void useSystemScreenSleep() override { ++useSystemScreenSleepCalls; }
    int moveTaskToBackCalls = 0;
    int useSystemScreenSleepCalls = 0;
};

}  // namespace inkvale
