#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"
#include "quest_engine/QuestObj.h"

namespace inkvale {

// The house typography of the texts a player reads in a quest, its step texts and answer
// labels: «ёлочки» instead of straight double quotes, the ellipsis "…" instead of three
// full stops, the dash "—" instead of a hyphen between spaces, and no Latin letters inside
// Russian words (a Latin "с" or "о" looks the same on screen, but search, spelling and
// the reader's hyphenation see another word). Texts are checked as the player reads them,
// with the rich text tags left out.
class TypographyCheck {
public:
    // The prequel and its answer that the start reader finds by its exact text, three dots
    // included, to open the nick panel: it must stay as written.
    static constexpr std::string_view START_QUEST_NAME = "Стартовый квест";
    static constexpr std::string_view NICK_ANSWER = "меня зовут...";

    enum class Rule { STRAIGHT_QUOTE, THREE_DOTS, HYPHEN_AS_DASH, LATIN_IN_RUSSIAN_WORD };

    struct Fault {
        Rule rule = Rule::STRAIGHT_QUOTE;
        std::size_t byte = 0;  // where the fault starts in the text checked
        std::string message;   // what is wrong and what belongs there
    };

    // The faults of one paragraph of plain text (no tags, no line feeds), in text order.
    static std::vector<Fault> faults(std::string_view paragraph);

    // One problem per fault of the quest's step texts (at the step's line, naming the
    // paragraph) and answer labels (at the answer's line), each quoting the fault in its
    // context.
    static void check(const QuestObj& quest, std::vector<Diagnostic>& out);

    // Characters of context shown on each side of a fault.
    static constexpr std::size_t CONTEXT_CHARACTERS = 20;
};

}  // namespace inkvale
