#pragma once

#include <optional>
#include <string_view>

namespace inkvale {

// How a shown ad ended, as the advertising service reports it.
enum class AdResult : int {
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};

// "failed", "skipped", "finished": the words the automation script uses.
std::string_view toString(AdResult result);
// The result of one of those words (letter case counts); absent for any other text.
std::optional<AdResult> adResultFromString(std::string_view word);

}  // namespace inkvale
