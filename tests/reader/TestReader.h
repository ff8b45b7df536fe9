#pragma once

#include <optional>
#include <vector>

#include "platform/scenes/Behaviour.h"
#include "reader/QuestReaderControls.h"

namespace inkvale::test {

// Stands in for the reader on the fixture screen: answers the page data it is given and
// records what the settings controls ask of it.
class TestReader final : public Behaviour, public QuestReaderControls {
public:
    struct Resize {
        std::optional<PageData> before;
        bool roundUp = false;
    };

    void updatePanelGraphics() override { ++graphicsRebuilds; }
    PageData getCurrentTextPageData() override { return pageData; }
    void updateTextComponentAfterResize(std::optional<PageData> before, bool roundUp) override {
        resizes.push_back({before, roundUp});
    }
    void refreshPageButtons() override { ++pageRefreshes; }
    void endQuest(QuestEndState result) override { endings.push_back(result); }

    PageData pageData{4, 2};
    int graphicsRebuilds = 0;
    int pageRefreshes = 0;
    std::vector<Resize> resizes;
    std::vector<QuestEndState> endings;
};

}  // namespace inkvale::test
