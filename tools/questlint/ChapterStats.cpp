/*
 * Computes the figures of each quest from its model and its play-through result, and prints them
 * as a table. measure fills a Row with raw totals only; shares and averages are worked out from
 * these on demand, so they cannot disagree with the totals. printTable goes through the rows
 * twice, first for the width of the name column and then to print.
 */
#include "ChapterStats.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "platform/TextUtil.h"
#include "platform/text/RichText.h"

namespace inkvale {

namespace {

constexpr std::string_view QUEST_HEADING = "quest";
constexpr std::size_t INDENT = 4;

// One decimal place, then the suffix: 75 with " %" becomes "75.0 %".
std::string fixed(double value, std::string_view suffix = "") {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value << suffix;
    return text.str();
}

// `text` padded with spaces to `width` characters, on the left or the right.
std::string pad(std::string_view text, std::size_t width, bool left) {
    // Counts characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, and padding by
    // bytes would break the columns.
    const std::size_t length = TextUtil::characterCount(text);
    // The sizes are unsigned, so a text wider than the column must not reach the subtraction; it
    // is printed whole.
    const std::string spaces(width > length ? width - length : 0, ' ');
    return left ? spaces + std::string(text) : std::string(text) + spaces;
}

}  // namespace

double ChapterStats::Row::successShare() const {
    // The casts come before the division, as whole numbers would turn 3 of 4 runs into 0 instead
    // of 0.75.
    return runs == 0 ? 0.0 : static_cast<double>(successfulRuns) / static_cast<double>(runs);
}

double ChapterStats::Row::averageRun() const {
    return runs == 0 ? 0.0 : static_cast<double>(stepsShown) / static_cast<double>(runs);
}

double ChapterStats::Row::charactersPerStep() const {
    return steps == 0 ? 0.0 : static_cast<double>(characters) / static_cast<double>(steps);
}

ChapterStats::Row ChapterStats::measure(const std::string& file, const QuestObj& model,
                                        const Playthrough::Result& result) {
    Row row;
    row.file = file;
    row.quest = model.name;
    row.steps = model.steps.size();
    row.runs = result.runs;
    row.successfulRuns = result.successfulRuns();
    row.stepsShown = result.stepsShown;
    for (const StepObj& step : model.steps) {
        row.characters += readCharacters(step.text);
    }
    return row;
}

std::size_t ChapterStats::readCharacters(std::string_view text) {
    std::size_t count = 0;
    // Only the text of each parsed run is counted, which is how the tags drop out.
    for (const TextRun& run : RichText::parse(text)) {
        count += TextUtil::characterCount(run.text);
    }
    return count;
}

void ChapterStats::printTable(const std::vector<Row>& rows, std::ostream& out) {
    std::size_t nameWidth = QUEST_HEADING.size();
    for (const Row& row : rows) {
        nameWidth = std::max(nameWidth, TextUtil::characterCount(row.quest));
    }
    const auto line = [&](std::string_view quest, std::string_view steps, std::string_view success,
                          std::string_view run, std::string_view characters) {
        out << std::string(INDENT, ' ') << pad(quest, nameWidth, false) << pad(steps, 7, true)
            << pad(success, 10, true) << pad(run, 9, true) << pad(characters, 12, true) << '\n';
    };
    line(QUEST_HEADING, "steps", "success", "avg run", "chars/step");
    const std::string* file = nullptr;
    for (const Row& row : rows) {
        // The file name is printed when it differs from the row before, so the rows of one file
        // must stand together or its heading appears again.
        if (file == nullptr || *file != row.file) {
            // Points into `rows`, which stays unchanged throughout the loop.
            file = &row.file;
            out << "  " << row.file << '\n';
        }
        line(row.quest, std::to_string(row.steps), fixed(100.0 * row.successShare(), " %"),
             fixed(row.averageRun()), fixed(row.charactersPerStep()));
    }
}

}  // namespace inkvale
