/*
 * Lets a completion finish only once and notes the frame in which it did.
 */
#include "platform/loop/CompletionSignal.h"

#include <string>

#include "platform/GameError.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

void CompletionSignal::markDone(const char* what) {
    if (done_) {
        throw GameError(std::string("A completion was ") + what +
                        " after it had already completed");
    }
    done_ = true;
    // With no routine waiting there is no loop to ask, so frame 0 is recorded.
    doneFrame_ = watcher_ != nullptr ? watcher_->frameCount() : 0;
}

}  // namespace inkvale
