#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "Diagnostic.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayoutTypes.h"
#include "quest_engine/QuestObj.h"

namespace inkvale {

// Warns about a word wider than a line of the reader: the reader breaks it between letters
// wherever the line runs out, which reads as a misprint (and a word of many kilobytes
// costs a long layout). Each text is laid out by the game's own TextLayout with the real
// faces, prepared as the reader prepares it, and a word counts when that layout breaks it.
//
// The reader's text areas are mirrored here, since questlint links no scene code; a test
// of the reader checks them against the laid-out shipped scene.
class LongWordCheck {
public:
    // The story text ("Description Text" in content/scenes/QuestScene.xml): PT Serif in the
    // 1080 px canvas less 60 px margins each side, at the player's text size
    // (QuestTextSizeSetting: 30 to 60). Every paragraph starts with the reader's tab.
    static constexpr float STORY_WIDTH = 960.0F;
    static constexpr int MIN_STORY_SIZE = 30;
    static constexpr int MAX_STORY_SIZE = 60;
    // An answer's button label (content/prefabs/QuestStyle/ActionButton_N.xml in the answers
    // area of QuestScene.xml): PT Sans 40, 802 px wide. The chosen answer is also repeated in
    // the story text as "-> answer".
    static constexpr float ANSWER_WIDTH = 802.0F;
    static constexpr int ANSWER_SIZE = 40;
    // How much of a word a warning quotes, in characters.
    static constexpr std::size_t QUOTED_CHARACTERS = 24;

    // `metrics` is observed and must outlive the check; it fails with a GameError when a
    // face cannot be loaded.
    explicit LongWordCheck(FontMetrics& metrics);

    // One warning for each over-long word of the quest's step texts (at the step's line) and
    // answer texts (at the answer's line), in the order of the quest.
    void check(const QuestObj& quest, std::vector<Diagnostic>& out);

private:
    struct Where {
        std::size_t run = 0;
        std::size_t byte = 0;
        friend bool operator<(const Where& a, const Where& b) {
            return a.run != b.run ? a.run < b.run : a.byte < b.byte;
        }
    };
    // An over-long word: the smallest story text size that breaks it, and whether its
    // answer button does.
    struct Finding {
        int storyFrom = 0;
        bool button = false;
    };

    // The words of the runs that the story text breaks at some size, by the smallest such
    // size. `lead` runs come before the text's own (the reader's "-> " before an answer);
    // the words' places count from the first run after them.
    std::map<Where, Finding> storyBreaks(std::vector<TextRun> runs, std::size_t lead);
    std::vector<BrokenWord> broken(const TextLayoutRequest& request);

    FontMetrics& metrics_;
};

}  // namespace inkvale
