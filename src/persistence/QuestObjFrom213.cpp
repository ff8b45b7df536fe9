/*
 * Builds the log text of one quest's progress, leaving fork points, item lists and number lists to
 * QuestForkPoint for their layout. An absent text leaves nothing after its label, while absent
 * ends, progress or bookmark print null.
 */
#include "QuestObjFrom213.h"

namespace inkvale {

std::string QuestObjFrom213::toString() const {
    std::string text = "\n----------- QuestObjFrom213 -----------\nname: " + name.value_or("") +
                       "\nid: " + std::to_string(id) + "\nattempts: " + std::to_string(attempts) +
                       "\nis_passed: " + is_passed.value_or("") +
                       "\nitem_text: " + item_text.value_or("") + "\nfoundSuccessfulEnds: ";
    if (foundSuccessfulEnds) {
        text += QuestForkPoint::toListText(*foundSuccessfulEnds);
    } else {
        text += "null";
    }
    text += quest_progress ? quest_progress->toString() : "\nquest_progress: null";
    text += "\nbookmark: ";
    text += bookmark ? bookmark->toString() : "null";
    text += "\n----------- quest items -----------";
    // The optional list is passed on as it is, so itemsText handles the absent case.
    return text + QuestForkPoint::itemsText(items);
}

}  // namespace inkvale
