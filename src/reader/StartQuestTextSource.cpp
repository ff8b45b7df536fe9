/*
 * Hands out the start quest's opening lines in order, keeping the position in the Process so that
 * callers share one run of them.
 */
#include "StartQuestTextSource.h"

#include "StartQuestTexts.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct TextSourceState {
    int index = -1;
};

TextSourceState& state() {
    return Process::current().state<TextSourceState>();
}

}  // namespace

std::string StartQuestTextSource::getNextText() {
    TextSourceState& s = state();
    const int last = static_cast<int>(StartQuestTexts::OPENING_LINES.size()) - 1;
    // After the seventh line the index stays at 6, so further calls give the empty text until
    // reset().
    if (s.index >= last) {
        return {};
    }
    ++s.index;
    return std::string(StartQuestTexts::OPENING_LINES.at(static_cast<std::size_t>(s.index)));
}

void StartQuestTextSource::reset() {
    state().index = -1;
}

int StartQuestTextSource::index() {
    return state().index;
}

}  // namespace inkvale
