#pragma once

#include <vector>

#include "Diagnostic.h"

namespace inkvale {

class LongWordCheck;
class QuestFileSession;

// Every problem and warning of one quest file, in line order: what the game's reader and
// catalogue reject, and what would break or strand a player although the game loads it.
class QuestChecker {
public:
    // `words` (observed; null to leave them out) adds the words too wide for the reader's
    // lines.
    static std::vector<Diagnostic> check(QuestFileSession& session, LongWordCheck* words);
};

}  // namespace inkvale
