/*
 * Builds a quest file as one string in a single pass: the steps in id order, the last four of them
 * endings and the others with three answers each, then the item descriptions; the same `steps`
 * always gives the same text.
 */
#include "QuestFileGenerator.h"

#include <algorithm>

namespace inkvale::bench {

namespace {

constexpr const char* PARAGRAPH =
    "Вы поднимаетесь по скрипучей лестнице маяка. Ветер воет в щелях, и пламя свечи "
    "дрожит, отбрасывая на стены длинные тени. Где-то внизу о камни бьются волны.";

}  // namespace

std::string generateQuestFile(int steps) {
    std::string xml;
    // An estimate per step that spares most regrowth; the string still grows if the text needs
    // more.
    xml.reserve(static_cast<std::size_t>(steps) * 900);
    xml += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<quests>\n<quest name=\"Маяк\">\n";
    xml += "<description>Долгая ночь на маяке.</description>\n<screens>\n";
    for (int id = 0; id < steps; ++id) {
        // With 20000 steps the endings are 19996 to 19999; even ids end in success, odd ones with
        // a score.
        const bool end = id >= steps - 4;
        xml += "<step id=\"" + std::to_string(id) + "\"" + (end ? " end=\"true\"" : "") + ">\n";
        xml += "<text>" + std::string(PARAGRAPH) + "\n" + PARAGRAPH + "</text>\n";
        if (end) {
            xml += id % 2 == 0 ? "<success>true</success>\n" : "<score>100</score>\n";
            xml += "</step>\n";
            continue;
        }
        // From step 19995 of 20000 the answers lead to 19996, 19997 and 19999; step 19994 reaches
        // 19998 through its third answer.
        for (int a = 1; a <= 3; ++a) {
            // The third answer skips ahead, so the last ending is reachable too and the
            // file is sound for questlint.
            const int target = a == 3 ? std::min(id + 4, steps - 1) : (id + a) % steps;
            xml += "<answer id=\"" + std::to_string(a) + "\">\n<text>Подняться выше</text>\n";
            xml += "<goto>" + std::to_string(target) + "</goto>\n";
            if (a == 2) {
                // Halving the id names a step that is never later than this one: step 10 asks for
                // S5.
                xml += "<condition>S" + std::to_string(id / 2) + " или (I1:2 и !I2)</condition>\n";
            }
            // The name has to match the description with id 1 in the closing item list.
            if (a == 3) {
                xml += "<items><item name=\"Спички\" number=\"1\"/></items>\n";
            }
            xml += "</answer>\n";
        }
        xml += "</step>\n";
    }
    xml += "</screens>\n<items>\n";
    xml +=
        "<item name=\"Спички\" number=\"0\" id=\"1\" singular=\"false\" text=\"шт.\" "
        "share=\"false\" hidden=\"false\"/>\n";
    xml +=
        "<item name=\"Фонарь\" number=\"0\" id=\"2\" singular=\"true\" text=\"\" "
        "share=\"true\" hidden=\"false\"/>\n";
    xml += "</items>\n</quest>\n</quests>\n";
    return xml;
}

}  // namespace inkvale::bench
