#include "LongWordCheck.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/TextUtil.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace inkvale {

namespace {

// What the reader puts before a chosen answer when it repeats it in the story text.
constexpr std::string_view ANSWER_LEAD = "-> ";

// The story text as the reader shows it: a tab before the first line and before every line
// after a line feed, unless the author wrote one (HelpingUtil::addTabulatingAndRemoveEmpty-
// FromEnd; what it trims from the end holds no word).
std::string asStoryText(std::string_view text) {
    std::string out;
    if (text.empty()) {
        return out;
    }
    out.reserve(text.size() + 16);
    if (text.front() != '\t') {
        out.push_back('\t');
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] != '\t') {
            out.push_back('\t');
        }
    }
    return out;
}

bool isWordByte(char c) {
    return c != ' ' && c != '\t' && c != '\n' && c != '\r';
}

// The word starting at `byte` of `runs[run]` (it may go on into the next runs), quoted, cut
// to QUOTED_CHARACTERS with an ellipsis when longer, and its length.
std::string quoteWord(const std::vector<TextRun>& runs, std::size_t run, std::size_t byte) {
    std::string shown;
    std::size_t characters = 0;
    for (; run < runs.size(); ++run, byte = 0) {
        const std::string& text = runs[run].text;
        std::size_t end = byte;
        while (end < text.size() && isWordByte(text[end])) {
            ++end;
        }
        const std::string_view part = std::string_view(text).substr(byte, end - byte);
        characters += TextUtil::characterCount(part);
        if (TextUtil::characterCount(shown) < LongWordCheck::QUOTED_CHARACTERS) {
            shown += part;
        }
        if (end < text.size()) {
            break;
        }
    }
    const std::string_view cut = TextUtil::firstCharacters(shown, LongWordCheck::QUOTED_CHARACTERS);
    return "\"" + std::string(cut) + (characters > LongWordCheck::QUOTED_CHARACTERS ? "…" : "") +
           "\" (" + std::to_string(characters) + " characters)";
}

// The story text sizes from `from` up.
std::string sizesFrom(int from) {
    if (from <= LongWordCheck::MIN_STORY_SIZE) {
        return "at every text size";
    }
    return "from text size " + std::to_string(from) + " up (the player chooses " +
           std::to_string(LongWordCheck::MIN_STORY_SIZE) + " to " +
           std::to_string(LongWordCheck::MAX_STORY_SIZE) + ")";
}

constexpr std::string_view CONSEQUENCE = ": the reader breaks it between letters";

}  // namespace

LongWordCheck::LongWordCheck(FontMetrics& metrics) : metrics_(metrics) {}

std::vector<BrokenWord> LongWordCheck::broken(const TextLayoutRequest& request) {
    TextLayout layout(metrics_);
    return layout.layout(request).brokenWords;
}

std::map<LongWordCheck::Where, LongWordCheck::Finding> LongWordCheck::storyBreaks(
    std::vector<TextRun> runs, std::size_t lead) {
    TextLayoutRequest request;
    request.runs = std::move(runs);
    request.family = FontFamily::Serif;
    request.width = STORY_WIDTH;
    request.height = 1.0e9F;
    // The words broken at each size tried, in the places of the text's own runs.
    std::map<int, std::set<Where>> bySize;
    const auto brokenAt = [&](int size) -> const std::set<Where>& {
        const auto known = bySize.find(size);
        if (known != bySize.end()) {
            return known->second;
        }
        request.fontSize = size;
        std::set<Where> words;
        for (const BrokenWord& word : broken(request)) {
            if (word.run >= lead) {
                words.insert(Where{word.run - lead, word.byte});
            }
        }
        return bySize.emplace(size, std::move(words)).first->second;
    };
    std::map<Where, Finding> found;
    // Map elements stay where they are as sizes are added.
    const std::set<Where>& atLargest = brokenAt(MAX_STORY_SIZE);
    for (const Where& word : atLargest) {
        // A larger face never fits a word that a smaller one breaks, so the sizes that break
        // it run from some size up to the largest.
        int low = MIN_STORY_SIZE;
        int high = MAX_STORY_SIZE;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (brokenAt(mid).count(word) != 0) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        found[word].storyFrom = high;
    }
    return found;
}

void LongWordCheck::check(const QuestObj& quest, std::vector<Diagnostic>& out) {
    const std::string questName = "quest \"" + quest.name + "\"";
    std::unordered_map<std::string, std::map<Where, Finding>> labels;
    for (const StepObj& step : quest.steps) {
        const std::vector<TextRun> runs = RichText::parse(asStoryText(step.text));
        for (const auto& [where, finding] : storyBreaks(runs, 0)) {
            out.push_back(Diagnostic{step.sourceLine,
                                     "step " + std::to_string(step.id) + " of " + questName +
                                         ": the word " + quoteWord(runs, where.run, where.byte) +
                                         " is wider than a line of the story text " +
                                         sizesFrom(finding.storyFrom) + std::string(CONSEQUENCE),
                                     true});
        }
        for (const AnswerObj& answer : step.answers) {
            const std::vector<TextRun> label = RichText::parse(answer.text);
            // Labels repeat across a quest ("Дальше", "Вернуться"); each is laid out once.
            auto known = labels.find(answer.text);
            if (known == labels.end()) {
                std::vector<TextRun> repeated{
                    TextRun{std::string(ANSWER_LEAD), std::nullopt, false}};
                repeated.insert(repeated.end(), label.begin(), label.end());
                std::map<Where, Finding> found = storyBreaks(std::move(repeated), 1);

                TextLayoutRequest button;
                button.runs = label;
                button.family = FontFamily::Sans;
                button.fontSize = ANSWER_SIZE;
                button.width = ANSWER_WIDTH;
                button.height = 1.0e9F;
                for (const BrokenWord& word : broken(button)) {
                    found[Where{word.run, word.byte}].button = true;
                }
                known = labels.emplace(answer.text, std::move(found)).first;
            }
            for (const auto& [where, finding] : known->second) {
                std::string message = "answer " + std::to_string(answer.id) + " of step " +
                                      std::to_string(step.id) + " of " + questName + ": the word " +
                                      quoteWord(label, where.run, where.byte) +
                                      " is wider than a line of ";
                if (finding.button) {
                    message += "its button";
                }
                if (finding.storyFrom != 0) {
                    message += std::string(finding.button ? ", and than a line of " : "") +
                               "the story text repeating the chosen answer " +
                               sizesFrom(finding.storyFrom);
                }
                out.push_back(
                    Diagnostic{answer.sourceLine, message + std::string(CONSEQUENCE), true});
            }
        }
    }
}

}  // namespace inkvale
