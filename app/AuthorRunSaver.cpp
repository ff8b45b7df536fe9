/*
 * Answers the same GameSaver call as the writer of a real save, so callers need no check for an
 * author's run.
 */
#include "AuthorRunSaver.h"

#include "platform/log/SimpleLogger.h"

namespace inkvale {

void AuthorRunSaver::save(const std::optional<LiveScenarios>& /*scenarios*/) {
    SimpleLogger::Log(
        LogType::SAVE_LOAD,
        "An author's run of one quest is not saved: the player's save stays as it was");
}

}  // namespace inkvale
