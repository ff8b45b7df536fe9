#pragma once

#include <gtest/gtest.h>

#include "CountingContentFiles.h"
#include "platform/MemoryContentFiles.h"
#include "platform/Process.h"
#include "platform/resources/Resources.h"

namespace inkvale::test {

// A content folder whose folder and file names are spelled unlike the resource paths
// that ask for them, bound into a fresh process through a counting wrapper.
class ResourceFixture : public ::testing::Test {
protected:
    ResourceFixture() {
        add("images/Interface/MainScreen/StatsPanel/inc.png", "png:inc");
        add("images/Interface/MainScreen/StatsPanel/bookmark.png", "png:bookmark");
        add("images/Interface/MainScreen/StatsPanel/bookmark.svg", "<svg>bookmark</svg>");
        add("images/Interface/shop/Money.png", "png:money");
        add("images/Interface/Иконки/Кнопка.svg", "<svg>кнопка</svg>");
        add("images/Interface/Ёлка/ёж.PNG", "png:ёж");
        // A folder named like a sprite is no sprite.
        add("images/Interface/decoy.png/inner.png", "png:inner");
        // Exact spelling decides between names that differ only in case.
        add("images/Dup/Star.png", "png:Star");
        add("images/Dup/STAR.png", "png:STAR");
        add("images/Twin/a.png", "png:Twin a");
        add("images/TWIN/a.png", "png:TWIN a");
        add("images/LearningSmileSprites/happy.svg", "<svg>happy</svg>");
        add("images/LearningSmileSprites/happy.png", "png:happy");
        add("images/LearningSmileSprites/Sad.PNG", "png:sad");
        add("images/LearningSmileSprites/notes.txt", "not a sprite");
        add("images/LearningSmileSprites/old.png/x.png", "png:x");
        add("Prefabs/Quest.xml", "<Quest/>");
        add("Prefabs/GoldItems/GoldInk.xml", "\xEF\xBB\xBF<GoldInk/>");
        add("sound/Menu/menu_bckgr_loop.ogg", "OggS:menu");
        add("sound/Menu/buttons/hard_button_click.wav", "RIFF:click");
        add("sound/Quests/page_slip.wav", "RIFF:slip");
        add("sound/Quests/page_slip.ogg", "OggS:slip");
        add("text/Quests/StartQuest.xml", "<quests/>");
        add("text/Notes/readme.txt", "\xEF\xBB\xBFПривет");
        add("text/Notes/both.txt", "txt");
        add("text/Notes/both.xml", "xml");
        Resources::current().bind(counting);
    }

    void add(std::string_view path, std::string bytes) { memory.addFile(path, std::move(bytes)); }

    static Resources& resources() { return Resources::current(); }

    Process process;
    MemoryContentFiles memory;
    CountingContentFiles counting{memory};
};

}  // namespace inkvale::test
