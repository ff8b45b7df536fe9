/*
 * Keeps a first-in, first-out queue in the current Process's state, so a nested Process starts
 * with an empty queue and the outer one returns when it ends. Even hasNext() needs a current
 * Process.
 */
#include "platform/ads/AdScript.h"

#include <deque>
#include <string>

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct ScriptedAds {
    std::deque<AdResult> next;
};

std::deque<AdResult>& queue() {
    return Process::current().state<ScriptedAds>().next;
}

}  // namespace

void AdScript::pushNext(AdResult result) {
    queue().push_back(result);
}

void AdScript::pushNext(std::string_view word) {
    // The word is checked before the queue is touched, so an unknown one changes nothing.
    const std::optional<AdResult> result = adResultFromString(word);
    if (!result) {
        throw GameError("Unknown ad outcome '" + std::string(word) +
                        "': expected finished, skipped or failed");
    }
    pushNext(*result);
}

std::optional<AdResult> AdScript::takeNext() {
    std::deque<AdResult>& next = queue();
    if (next.empty()) {
        return std::nullopt;
    }
    const AdResult result = next.front();
    next.pop_front();
    return result;
}

bool AdScript::hasNext() {
    return !queue().empty();
}

void AdScript::clear() {
    queue().clear();
}

}  // namespace inkvale
