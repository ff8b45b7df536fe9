#pragma once

#include <string>
#include <string_view>

#include "ItemEvent.h"

namespace inkvale {

// Sends the standard item and level events of the second platform analytics service, each
// item event after an ANALYTICS log line that names it.
class ItemEventSender {
public:
    // Logs "New item acquired with data: item={0}, itemType={1}, num={2}, total={3},
    // transactionId={4}" and sends the event. GameError (nothing sent) for a negative amount,
    // when no service is bound or when the service refuses the event.
    static void itemAcquired(const ItemEvent& event);
    // The same with "New item spent with data: ...".
    static void itemSpent(const ItemEvent& event);
    // A quest passed / failed.
    static void levelUp(std::string_view questName);
    static void levelFail(std::string_view questName);

    // "item={0}, itemType={1}, num={2}, total={3}, transactionId={4}"; an absent
    // transaction id is empty.
    static std::string describe(const ItemEvent& event);
};

}  // namespace inkvale
