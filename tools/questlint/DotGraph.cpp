/*
 * Turns a quest into Graphviz text by walking its steps twice: first to write a node per distinct
 * step id, then to write the answers as edges. The ids gathered before either walk tell which edge
 * targets exist; targets without a step are collected while edges are written and declared at the
 * end, as is the shared WIP node. Quest text passes through escape before it is put between
 * quotes.
 */
#include "DotGraph.h"

#include <set>
#include <sstream>

#include "platform/TextUtil.h"
#include "quest_engine/MiniQuestCatalog.h"

namespace inkvale {

namespace {

// Cannot clash with a step's node, since nodeName starts its names with "s".
constexpr std::string_view WIP_NODE = "wip";

// A minus sign is not allowed in an unquoted dot name, so id -5 becomes "s_5" while 5 becomes
// "s5". Widening to 64 bits before negating keeps the lowest 32-bit id from overflowing.
std::string nodeName(std::int32_t id) {
    return id < 0 ? "s_" + std::to_string(-static_cast<std::int64_t>(id))
                  : "s" + std::to_string(id);
}

// The first characters of a step's text, white space runs folded into single spaces.
std::string shortText(std::string_view text) {
    std::string folded;
    bool space = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            // A space is only noted here and written ahead of the next visible character, so
            // leading and trailing white space vanish: " a \n b " gives "a b".
            space = !folded.empty();
            continue;
        }
        if (space) {
            folded.push_back(' ');
            space = false;
        }
        folded.push_back(c);
    }
    const std::string_view cut = TextUtil::firstCharacters(folded, DotGraph::LABEL_CHARACTERS);
    std::string result(cut);
    // The ellipsis marks a real cut only; it comes on top of LABEL_CHARACTERS.
    if (cut.size() < folded.size()) {
        result += "…";
    }
    return result;
}

}  // namespace

std::string DotGraph::escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '"':
                escaped += "\\\"";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            // Dropped so that a Windows line end yields one break in the label, not two
            // characters.
            case '\r':
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

std::string DotGraph::render(const QuestObj& quest) {
    std::ostringstream dot;
    dot << "digraph \"" << escape(quest.name) << "\" {\n";
    dot << "  node [shape=box, style=rounded, fontname=\"PT Sans\"];\n";
    dot << "  edge [fontname=\"PT Sans\", fontsize=10];\n";

    // Gathered up front, because an answer may lead to a step that comes later in the list.
    std::set<std::int32_t> ids;
    for (const StepObj& step : quest.steps) {
        ids.insert(step.id);
    }
    std::set<std::int32_t> drawn;
    for (const StepObj& step : quest.steps) {
        if (!drawn.insert(step.id).second) {
            continue;  // a repeated id; the game refuses such a file, questlint says so
        }
        dot << "  " << nodeName(step.id) << " [label=\""
            << escape(std::to_string(step.id) + ": " + shortText(step.text)) << "\"";
        if (step.id == 0) {
            dot << ", penwidth=2";
        }
        // The order of the tests matters: a step the game lists as successful gets the double
        // octagon whatever its score. The score decides only for the others, and one equal to
        // PASSING_SCORE is drawn as failing.
        if (step.isEnd()) {
            if (step.isSuccress()) {
                dot << ", shape=doubleoctagon, color=darkgreen, fontcolor=darkgreen";
            } else if (step.score > MiniQuestCatalog::PASSING_SCORE) {
                dot << ", shape=octagon, color=darkgreen, fontcolor=darkgreen";
            } else {
                dot << ", shape=octagon, color=firebrick, fontcolor=firebrick";
            }
        }
        dot << "];\n";
    }

    bool wipUsed = false;
    // A set, so several answers leading to the same absent id share one red node.
    std::set<std::int32_t> missing;
    for (const StepObj& step : quest.steps) {
        if (step.isEnd()) {
            continue;  // the game replaces an end step's answers with its final answer
        }
        for (const AnswerObj& answer : step.answers) {
            std::string target;
            // Any negative target means the branch is unwritten, so it is not looked up among the
            // ids.
            if (answer.gotoElem < 0) {
                target = std::string(WIP_NODE);
                wipUsed = true;
            } else {
                target = nodeName(answer.gotoElem);
                if (ids.count(answer.gotoElem) == 0) {
                    missing.insert(answer.gotoElem);
                }
            }
            dot << "  " << nodeName(step.id) << " -> " << target << " [label=\""
                << escape(answer.text) << "\"";
            if (answer.condition && !answer.condition->empty()) {
                dot << ", style=dashed, tooltip=\"" << escape(*answer.condition) << "\"";
            }
            dot << "];\n";
        }
    }
    // Dot creates a node when an edge first names it, so declaring it after the edges still sets
    // its look; without the test an unconnected WIP node would show in finished quests.
    if (wipUsed) {
        dot << "  " << WIP_NODE
            << " [label=\"WIP\", shape=note, color=orange, fontcolor=orange];\n";
    }
    for (const std::int32_t id : missing) {
        dot << "  " << nodeName(id) << " [label=\"" << id
            << " (missing)\", shape=box, style=dashed, color=red, fontcolor=red];\n";
    }
    dot << "}\n";
    return dot.str();
}

}  // namespace inkvale
