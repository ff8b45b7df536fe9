#pragma once

#include <vector>

#include "Diagnostic.h"

namespace inkvale {

class QuestFileSession;

// Every problem and warning of one quest file, in line order: what the game's reader and
// catalogue reject, and what would break or strand a player although the game loads it.
class QuestChecker {
public:
    static std::vector<Diagnostic> check(QuestFileSession& session);
};

}  // namespace inkvale
