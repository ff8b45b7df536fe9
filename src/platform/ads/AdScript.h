#pragma once

#include <optional>
#include <string_view>

#include "platform/ads/AdResult.h"

namespace inkvale {

// Outcomes scripted for the next ads shown, in order (the automation script's "next ad
// finished/skipped/failed"). Both the house ads and the scripted fake take the next one at
// each show, and then end that show with it instead of playing it. Kept in the current
// Process.
class AdScript {
public:
    AdScript() = delete;

    static void pushNext(AdResult result);
    // Takes "finished", "skipped" or "failed"; GameError naming the word for anything else.
    static void pushNext(std::string_view word);
    // The next scripted outcome, removed from the queue; absent when none is left.
    static std::optional<AdResult> takeNext();
    [[nodiscard]] static bool hasNext();
    static void clear();
};

}  // namespace inkvale
