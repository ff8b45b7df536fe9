/*
 * Builds and schedules the reminders for the time the player is away. Each new set first cancels
 * the pending one, then adds the ink reminder and either the gift series or the story series,
 * chosen by the stored PUSH_DATA_SET flag. The amount put into a gift's data is what
 * LocalPushNotifOpenedControl reads back to pay it. Failures are caught per notification, so one
 * that fails does not hold up the rest.
 */
#include "extras/LocalPushNotifControl.h"

#include <array>
#include <chrono>
#include <exception>
#include <string>

#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/notifications/LocalNotificationService.h"
#include "ui/HelpingUtil.h"

namespace inkvale {

namespace {

// The texts are views of string literals, which live as long as the program, so the table can be
// constexpr and owns nothing.
struct StoryPush {
    int days;
    std::string_view title;
    std::string_view body;
};

constexpr std::array<StoryPush, 5> STORY_PUSHES{{
    {1, "Заскучал?", "Исследуй пучины океана вместе с \"Капитаном Кларком\"!"},
    {3, "Выживи",
     "... в безумном мире хаоса после апокалипсиса в истории \"Последний Армагедон\"!"},
    {5, "Разгадай", "... загадки в мире стимпанка в \"Хрониках Экспедиции\"!"},
    {7, "Пройди", "... путь от уличного хулигана до дона мафии вместе с \"Эндрю Гера\""},
    {10, "Окунись с нами в новые миры",
     "Выберай из десятков исторуй ту, что понравится именно тебе!"},
}};

struct GiftPush {
    int days;
    std::int32_t amount;
};

// The series is scheduled in one go: a player who stays away is reminded after 1, 2, 3 and 5 days,
// with a growing amount. Opening one of them cancels those still pending.
constexpr std::array<GiftPush, 4> GIFT_PUSHES{{{1, 50}, {2, 100}, {3, 150}, {5, 200}}};

// Preferences that are not loaded yet count as no gold ink, and the flag is then not read at all.
bool goldInkOwned() {
    return PrefsControl::prefsLoaded() && PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK);
}

}  // namespace

void LocalPushNotifControl::createLocalPushNotifications() {
    if (!LocalNotificationService::isBound()) {
        return;
    }
    // Has to come before anything is scheduled: cancelling later would also drop the ink reminder
    // set on the next line.
    cancelAll();
    createNotificationAboutInksRefil();
    bool giftCollected = false;
    try {
        // If this read throws, giftCollected keeps its initial false and the gift series is
        // chosen.
        giftCollected = PrefsControl::getLocalPlayerPrefBool(PrefsEnum::PUSH_DATA_SET);
    } catch (const std::exception& failure) {
        // A damaged flag counts as no gift collected: the gifts are still worth coming for.
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during reading PUSH_DATA_SET: ") + failure.what());
    }
    if (!giftCollected) {
        for (const GiftPush& gift : GIFT_PUSHES) {
            // A gift that cannot be scheduled is let go: the others still are.
            try {
                createLocalPushWithAward(gift.days, gift.amount);
            } catch (const std::exception&) {
            }
        }
        // The two series exclude each other: stories are scheduled only once the flag says a gift
        // was collected.
        return;
    }
    for (const StoryPush& story : STORY_PUSHES) {
        try {
            createLocalPush(story.days, story.title, story.body);
        } catch (const std::exception& failure) {
            SimpleLogger::Log(LogType::ERRORS,
                              "Error during creating local notification with text: " +
                                  std::string(story.body) + ". Message: " + failure.what());
        }
    }
}

void LocalPushNotifControl::cancelAll() {
    if (!LocalNotificationService::isBound()) {
        return;
    }
    // A schedule that cannot be written (a full disk) must not stop the focus handling.
    try {
        LocalNotificationService::current().cancelAll();
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS, std::string("Error during cancelling the local "
                                                       "notifications: ") +
                                               failure.what());
    }
}

// Works out the delay from the current ink, the bottle size and the running timer. Failures are
// logged here, so the series that follows in createLocalPushNotifications() is still scheduled.
void LocalPushNotifControl::createNotificationAboutInksRefil() {
    try {
        const std::int32_t ink = GameControl::getValue(ValueTypeEnum::INK);
        const std::int32_t bottle = Settings::running().inkBottleNum;
        // Beyond this check ink is below bottle, so the count of further reloads in the delay
        // below cannot be negative.
        if (goldInkOwned() || ink >= bottle) {
            return;
        }
        const std::int64_t reload = Settings::running().inkReloadTimeSeconds;
        // The timer covers the ink now refilling, so one less than the missing number needs a
        // whole reload; the last second puts the reminder just after the refill. With ink 1,
        // bottle 3, reload 600 and 120 seconds left: 120 + 600 * 1 + 1 = 721.
        const std::int64_t seconds = Timer::getSecondsLeftInt() + reload * (bottle - ink - 1) + 1;
        LocalNotification notification = prepareNotificationContent(INK_TITLE, "", INK_BODY);
        notification.largeIcon = true;
        scheduleLocalNotification(notification, seconds);
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during creating notification about inc refill. "
                                      "Message: ") +
                              failure.what());
    }
}

// Lets failures through to the caller; createLocalPushNotifications() catches them for each gift.
void LocalPushNotifControl::createLocalPushWithAward(int days, std::int32_t amount) {
    const std::string title = std::to_string(amount) + " эссенци" +
                              HelpingUtil::getCorrectPostfix(amount, "я", "и", "й") + " в подарок!";
    LocalNotification notification = prepareNotificationContent(title, "", AWARD_BODY);
    // The presence of this data is what marks a gift when the notification is opened. The amount
    // travels as decimal text, such as "50", and must stay a plain whole number, or awardOf()
    // rejects it.
    notification.userData = std::map<std::string, std::string>{
        {std::string(CONTENT_AWARD_NAME), std::to_string(amount)}};
    scheduleLocalNotification(notification, days * SECONDS_PER_DAY);
}

void LocalPushNotifControl::createLocalPush(int days, std::string_view title,
                                            std::string_view text) {
    // userData stays unset, so opening a story pays nothing and leaves PUSH_DATA_SET as it was.
    // The delay is multiplied in 64 bits: 3 days give 259200 seconds.
    scheduleLocalNotification(prepareNotificationContent(title, "", text), days * SECONDS_PER_DAY);
}

void LocalPushNotifControl::scheduleLocalNotification(const LocalNotification& notification,
                                                      std::int64_t seconds) {
    LocalNotificationService::current().schedule(notification, std::chrono::seconds(seconds));
}

LocalNotification LocalPushNotifControl::prepareNotificationContent(std::string_view title,
                                                                    std::string_view subtitle,
                                                                    std::string_view body) {
    LocalNotification notification;
    notification.title = title;
    notification.subtitle = subtitle;
    notification.body = body;
    return notification;
}

}  // namespace inkvale
