#pragma once

#include <string_view>

namespace inkvale {

// The counters the balances write: labels found by name in the open scenes. A counter is
// written where it exists and skipped where it does not, so the balances work before (and
// without) the screen that shows them.
class SceneLabels {
public:
    SceneLabels() = delete;

    // Sets the text of the first active element of that name with a label in each loaded
    // scene (the reader shows some of the main screen's counters too). Returns how many
    // labels were written.
    static int setText(std::string_view name, std::string_view text);
};

}  // namespace inkvale
