#pragma once

#include <string_view>

#include "QuestReaderControls.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Text;

// The size of the story text (layout type "QuestTextSizeSetting"): when the scene starts
// it gives "Description Text" the size stored under TEXT_SIZE (45 for a new player), and
// the settings panel's buttons "FontSizeIncreaseButton" and "FontSizeDecreaseButton" change
// it by 2 within 30 to 60 (a step from an odd size stops at the limit), storing each new
// size. The reader keeps the page number shown,
// limited to the new page count. The panel's "TextSizeValue" shows the size in use, and a
// long press on either button goes back to the default 45 (steps of 2 from 60 or 30 never
// reach it).
class QuestTextSizeSetting final : public Behaviour {
public:
    static constexpr int MIN_TEXT_SIZE = 30;
    static constexpr int MAX_TEXT_SIZE = 60;
    static constexpr int TEXT_CHANGE_VELOCITY = 2;
    static constexpr int DEFAULT_TEXT_SIZE = 45;
    static constexpr std::string_view INCREASE_BUTTON = "FontSizeIncreaseButton";
    static constexpr std::string_view DECREASE_BUTTON = "FontSizeDecreaseButton";
    static constexpr std::string_view SIZE_VALUE = "TextSizeValue";

    void start() override;

    // Two sizes larger, unless the text is at 60 or more already.
    void fontSizeIncreased();
    // Two sizes smaller, unless the text is at 30 or less already.
    void fontSizeDecreased();
    // The default size again (a long press on either button).
    void fontSizeReset();

private:
    void setUp();
    // Applies and stores a new size and lets the reader lay its pages out again.
    void changeSize(int size);

    // Shows the size in use on the panel.
    void showSize();

    Text* descriptionText_ = nullptr;
    Text* sizeValue_ = nullptr;
    QuestReaderControls* mqr_ = nullptr;
};

}  // namespace inkvale
