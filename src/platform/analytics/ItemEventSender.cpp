/*
 * Checks, logs and then forwards item events to the bound item service; level events are forwarded
 * without a check or a log line. The log line is written before the service is looked up, so it is
 * there even when sending fails.
 */
#include "ItemEventSender.h"

#include "AnalyticsServices.h"
#include "ItemAnalytics.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// Zero passes; only a negative amount throws. The context is added to the message because
// describe() leaves it out.
void requirePositive(const ItemEvent& event) {
    if (event.amount < 0) {
        throw GameError("Item event amount must not be negative: " +
                        ItemEventSender::describe(event) + ", context=" + event.context);
    }
}

}  // namespace

std::string ItemEventSender::describe(const ItemEvent& event) {
    return "item=" + event.itemId + ", itemType=" + event.itemType +
           ", num=" + std::to_string(event.amount) + ", total=" + std::to_string(event.balance) +
           ", transactionId=" + event.transactionId.value_or("");
}

void ItemEventSender::itemAcquired(const ItemEvent& event) {
    // Comes before the log line, so a rejected event leaves no trace of having been acquired.
    requirePositive(event);
    SimpleLogger::Log(LogType::ANALYTICS, "New item acquired with data: " + describe(event));
    AnalyticsServices::items().itemAcquired(event);
}

void ItemEventSender::itemSpent(const ItemEvent& event) {
    requirePositive(event);
    SimpleLogger::Log(LogType::ANALYTICS, "New item spent with data: " + describe(event));
    AnalyticsServices::items().itemSpent(event);
}

void ItemEventSender::levelUp(std::string_view questName) {
    AnalyticsServices::items().levelUp(questName);
}

void ItemEventSender::levelFail(std::string_view questName) {
    AnalyticsServices::items().levelFail(questName);
}

}  // namespace inkvale
