#pragma once

#include <cstdint>
#include <optional>

#include "quest_engine/QuestEndState.h"

namespace inkvale {

// What the reader's settings, items panel and back-to-menu button ask of the reader on
// screen: rebuild its buttons for a new style, keep the reading position while the text
// area changes size, refresh the page buttons after a font change, and end the run.
class QuestReaderControls {
public:
    // The page count and the page shown of the story text at one moment.
    struct PageData {
        std::int32_t pageCount = 1;
        std::int32_t activePageNumber = 1;
    };

    virtual ~QuestReaderControls() = default;

    // Rebuilds the answer buttons and the items list for the step on screen with the
    // templates of the stored style.
    virtual void updatePanelGraphics() = 0;
    [[nodiscard]] virtual PageData getCurrentTextPageData() = 0;
    // Shows the page that keeps the reader's place after the text area changed size,
    // rounding up or down; nothing moves without page data from before.
    virtual void updateTextComponentAfterResize(std::optional<PageData> before, bool roundUp) = 0;
    // Lays the story text out again and sets the page buttons.
    virtual void refreshPageButtons() = 0;
    virtual void endQuest(QuestEndState result) = 0;

    // The reader of the loaded scenes, or null when none is loaded.
    [[nodiscard]] static QuestReaderControls* find();
};

}  // namespace inkvale
