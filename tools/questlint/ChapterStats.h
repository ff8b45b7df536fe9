#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Playthrough.h"
#include "quest_engine/QuestObj.h"

namespace inkvale {

// The chapter table that `--stats` prints after the play-throughs: how long each chapter
// is and how it plays for a careless reader, the figures a story's writer weighs against
// the house rules (25 to 60 steps, 300 to 900 characters a step).
class ChapterStats {
public:
    struct Row {
        std::string file;
        std::string quest;
        std::size_t steps = 0;
        std::uint64_t runs = 0;
        std::uint64_t successfulRuns = 0;
        std::uint64_t stepsShown = 0;  // over all runs
        std::size_t characters = 0;    // of all step texts, as the player reads them

        // Runs that passed, as a share of all runs (0 to 1); 0 without runs.
        [[nodiscard]] double successShare() const;
        // Steps shown per run, start and end step included; 0 without runs.
        [[nodiscard]] double averageRun() const;
        // 0 for a quest without steps.
        [[nodiscard]] double charactersPerStep() const;
    };

    static Row measure(const std::string& file, const QuestObj& model,
                       const Playthrough::Result& result);

    // The characters a player reads in a text: code points, the rich text tags left out.
    static std::size_t readCharacters(std::string_view text);

    // One line per row under a heading line per file, columns aligned by characters.
    static void printTable(const std::vector<Row>& rows, std::ostream& out);
};

}  // namespace inkvale
