#pragma once

#include "AppLifecycle.h"

namespace inkvale {

// Counts the requests; stands in until the window exists, and in tests.
class RecordingAppLifecycle final : public AppLifecycle {
public:
    void moveTaskToBack() override { ++moveTaskToBackCalls; }
    int moveTaskToBackCalls = 0;
};

}  // namespace inkvale
