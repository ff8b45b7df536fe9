/*
 * Turns ad results into words and back; the way back compares against toString(), so both
 * directions share one set of words.
 */
#include "platform/ads/AdResult.h"

namespace inkvale {

std::string_view toString(AdResult result) {
    switch (result) {
        case AdResult::Failed:
            return "failed";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Finished:
            return "finished";
    }
    // Reached only by a value outside the enumeration; adResultFromString() does not accept this
    // word.
    return "unknown";
}

std::optional<AdResult> adResultFromString(std::string_view word) {
    for (const AdResult result : {AdResult::Failed, AdResult::Skipped, AdResult::Finished}) {
        if (toString(result) == word) {
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
