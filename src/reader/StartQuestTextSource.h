#pragma once

#include <string>

namespace inkvale {

// The opening lines of the start quest, handed out one at a time. The position lives with
// the process, so it is kept between frames and reset when the dark wake-up step shows.
class StartQuestTextSource {
public:
    StartQuestTextSource() = delete;

    // The next line, or the empty text once the last one was given.
    static std::string getNextText();
    // Starts the lines again from the first.
    static void reset();
    // The position of the last line given; -1 before the first.
    [[nodiscard]] static int index();
};

}  // namespace inkvale
