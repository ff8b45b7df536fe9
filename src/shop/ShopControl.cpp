/*
 * Runs the shop scene: it wires the controls, fills the three pages, asks for promotions and opens
 * the page chosen beforehand. Rows pair a condition with a buy action; an action saves the new
 * preference or setting first, then reports it and refreshes the bars, rows or labels that depend
 * on it. Prices of the upgrades are computed while a page is built, so a bought upgrade rebuilds
 * its page. Static functions reach the open shop through state kept in the current process. Page
 * building, promotions and analytics catch their own failures and log them, so one broken part
 * does not stop the rest.
 */
#include "shop/ShopControl.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "catalogue/Advertising.h"
#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PromotionOffers.h"
#include "catalogue/SceneLabels.h"
#include "catalogue/Timer.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/analytics/ItemEvent.h"
#include "platform/analytics/ItemEventSender.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/PurchaseServices.h"
#include "platform/purchases/StoreProduct.h"
#include "server/PromotionClient.h"
#include "shop/AdsControl.h"
#include "shop/GameItem.h"
#include "shop/PageControl.h"
#include "shop/PurchaseItem.h"
#include "shop/PurchaseItems.h"
#include "shop/ShopTexts.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

namespace {

// Outlives a single shop: the start page can be set before the scene exists and stays set after it
// closes.
struct ShopState {
    std::int32_t startPageIdx = ShopControl::MONEY_PAGE;
    // Not owned. start sets it and onDestroy clears it, so it is null while no shop is open.
    ShopControl* open = nullptr;
};

ShopState& state() {
    return Process::current().state<ShopState>();
}

SettingsRunningValues& running() {
    return Settings::running();
}

// A shop opened before the save has loaded its preferences (a test, a tap during the load)
// reads every flag as unset instead of stopping half-built.
bool pref(PrefsEnum key) {
    return PrefsControl::prefsLoaded() && PrefsControl::getPlayerPrefBool(key);
}

// The left-to-right fill of a bar: its element's right anchor at the share.
void setFill(Element* bar, float share) {
    // A layout without this bar is accepted, and the shop works on without the fill.
    if (bar == nullptr) {
        return;
    }
    RectTransform& rect = bar->editRectTransform();
    // Only the horizontal anchor moves. A share of 0.25 fills a quarter of the frame, and 1.2 is
    // held at 1.
    rect.setAnchorMax({std::clamp(share, 0.0F, 1.0F), rect.anchorMax().y});
    bar->markLayoutDirty();
}

// An acquisition reported to the analytics log and the item service, as soft currency.
void reportAcquisition(PrefsEnum item, std::string_view context, std::int32_t amount,
                       std::int32_t total, const std::string& transactionId, bool withContext) {
    // withContext changes only the wording of the log line; the event sent below carries the
    // context either way.
    const std::string name(toString(item));
    const std::string data =
        withContext ? "New item acquired with data: item=" + name +
                          ", itemType=Item, context=" + std::string(context) +
                          ", num=" + std::to_string(amount) + ", total=" + std::to_string(total) +
                          ", transactionId=" + transactionId
                    : "New item acquired with data: item=" + name +
                          ", itemType=Item, num=" + std::to_string(amount) +
                          ", total=" + std::to_string(total) + ", transactionId=" + transactionId;
    SimpleLogger::Log(LogType::ANALYTICS, data);
    ItemEvent event;
    event.acquisitionType = AcquisitionType::Soft;
    event.context = std::string(context);
    event.amount = amount;
    event.itemId = name;
    event.balance = total;
    event.itemType = "Item";
    event.transactionId = transactionId;
    // The goods are already saved when this runs, so a failed report is logged and the purchase
    // goes on.
    try {
        ItemEventSender::itemAcquired(event);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during sending analytics for data: " + data, failure);
    }
}

// The running value and the saved preference change together: prices, conditions and bars read the
// running one, and the saved one keeps the purchase. setReloadTime does the same for the waiting
// time.
void setBottleSize(std::int32_t size) {
    running().inkBottleNum = size;
    PrefsControl::savePlayerPref(PrefsEnum::BOTTLE_SIZE, size);
}

void setReloadTime(std::int32_t seconds) {
    running().inkReloadTimeSeconds = seconds;
    PrefsControl::savePlayerPref(PrefsEnum::TIME_RELOAD, seconds);
}

}  // namespace

// --- Opening -----------------------------------------------------------------------------

void ShopControl::start() {
    // Comes first because openPage, called at the end of this method, finds the shop through this
    // pointer.
    state().open = this;
    if (AnalyticsServices::hasBeacon()) {
        try {
            // shopOpen returns something callable, and the second pair of parentheses calls it.
            BeaconEventControl::shopOpen()();
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error during reporting the shop's opening", failure);
        }
    }
    try {
        SceneControl::mainCamera().setActive(false);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during switching the main camera off", failure);
    }
    try {
        MessageControl::instantiateForNewScene(TScenes::ShopScene);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during preparing the shop's dialogs", failure);
    }
    if (Element* back = element().find(BUTTON_BACK)) {
        if (Button* button = back->get<Button>()) {
            button->addClickHandler([] { buttonBackClicked(); });
        }
    }
    // The numbers are the indexes showMessageClick understands: 1 for the bottle, 2 for the reload
    // time.
    for (const std::pair<std::string_view, std::int32_t>& bar :
         {std::pair{BOTTLE_PROGRESS, 1}, std::pair{TIME_PROGRESS, 2}}) {
        // The bar's fill sits in its frame, inside the bar that takes the tap.
        Element* fill = element().find(bar.first);
        Element* frame = fill != nullptr ? fill->parent() : nullptr;
        Element* holder = frame != nullptr ? frame->parent() : nullptr;
        if (Button* button = holder != nullptr ? holder->get<Button>() : nullptr) {
            // Copied so that the handler, which runs long after this loop, holds its own number.
            const std::int32_t idx = bar.second;
            button->addClickHandler([idx] { showMessageClick(idx); });
        }
    }
    updateProgressBars();
    updateMoneyText();

    // An element without a height yet would give rows of height 0, so 1920 stands in for it.
    const float shopHeight = element().rect().height > 0.0F ? element().rect().height : 1920.0F;
    // Must be set before the pages are built, since preparePanel hands it to each new panel.
    itemHeight_ = shopHeight * ITEM_HEIGHT_SHARE;
    buildAdPage();
    buildInkPage();
    buildMoneyPage();
    // Follows buildMoneyPage because applyPromotions drops the answer when the essence panel does
    // not exist.
    askForPromotions();

    if (pref(PrefsEnum::NEED_SHOP_LEARNING)) {
        // Cleared before the tutorial starts, and also when none is bound, so the shop offers it
        // at one opening and not again.
        PrefsControl::savePlayerPref(PrefsEnum::NEED_SHOP_LEARNING, false);
        const ShopLearning* learning = ShopLearningBinding::bound();
        if (learning != nullptr && learning->startLearning) {
            learning->startLearning();
        } else {
            SimpleLogger::Log(LogType::INFO,
                              "No shop tutorial is bound: the shop opens without it");
        }
    }
    // The page is opened after all three have been filled.
    openPage(state().startPageIdx);
    // Without advertising (a test of another screen) there is no promotion to consider.
    if (Binding<Advertising>::bound() != nullptr) {
        PromotionOffers::consider(PlacementEnum::ShopOpen);
    }
}

void ShopControl::onDestroy() {
    // A newer shop may have registered itself before this one is destroyed; its pointer must stay.
    if (state().open == this) {
        state().open = nullptr;
    }
}

void ShopControl::setStartPageIdx(std::int32_t page) {
    // Takes effect at the next start and does not turn the page of a shop already open. The number
    // is not checked here: openPage ignores one it does not know, and then no page is chosen.
    state().startPageIdx = page;
}

std::int32_t ShopControl::startPageIdx() {
    return state().startPageIdx;
}

ShopControl* ShopControl::instance() {
    // Callers must allow for null, as openPage does.
    return state().open;
}

Element& ShopControl::require(std::string_view name) const {
    // Inactive elements count too, because a page that is not in front may be switched off. The
    // throw ends in the try block of openPage or of the page being built.
    Element* found = element().findIncludingInactive(name);
    if (found == nullptr) {
        throw GameError("ShopScene: no element " + std::string(name) + " in the shop");
    }
    return *found;
}

// --- Small operations -----------------------------------------------------------------

void ShopControl::openPage(std::int32_t idx) {
    ShopControl* shop = instance();
    if (shop == nullptr) {
        return;
    }
    std::string_view pageName;
    switch (idx) {
        case MONEY_PAGE:
            pageName = MONEY_CONTROL;
            break;
        case INK_PAGE:
            pageName = INK_CONTROL;
            break;
        case AD_PAGE:
            pageName = AD_CONTROL;
            break;
        default:
            // An unknown number leaves the current page as it is.
            return;
    }
    try {
        Element& page = shop->require(pageName);
        // The PageControl sits on the page's parent, so a page moved elsewhere in the layout can
        // no longer be opened from here.
        Element* tabs = page.parent();
        PageControl* control = tabs != nullptr ? tabs->get<PageControl>() : nullptr;
        if (control == nullptr) {
            throw GameError("ShopScene: the pages of " + std::string(pageName) +
                            " have no PageControl");
        }
        control->pageClicked(page);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during opening shop page " + std::to_string(idx), failure);
    }
}

void ShopControl::updateMoneyText() {
    // A balance of 25 reads "x 25". The label is looked up by name, so this needs no open
    // ShopControl and can be called from a purchase that completes late.
    SceneLabels::setText(SHOP_MONEY_TEXT,
                         "x " + std::to_string(GameControl::getValue(ValueTypeEnum::MONEY)));
}

void ShopControl::showMessageClick(std::int32_t idx) {
    const std::int32_t bottle = running().inkBottleNum;
    const std::int32_t reload = running().inkReloadTimeSeconds;
    const std::int32_t steps = (Settings::MAX_INK_BOTTLE_NUM - Settings::MIN_INK_BOTTLE_NUM);
    if (idx == 1) {
        MessageControl::showToastMessage(
            std::string(ShopTexts::BOTTLE_PROGRESS_START) +
            std::to_string(bottle - Settings::MIN_INK_BOTTLE_NUM) +
            std::string(ShopTexts::PROGRESS_OF) + std::to_string(steps) +
            std::string(ShopTexts::BOTTLE_PROGRESS_SIZE) + std::to_string(bottle));
    } else if (idx == 2) {
        const std::int32_t cut = Settings::MAX_INK_RELOAD_TIME_SECONDS - reload;
        // Rounds up, so a started step counts as a whole one: a cut of one step and one second
        // counts as 2.
        const std::int32_t minutesCut = (cut + TIME_CUT_STEP_SECONDS - 1) / TIME_CUT_STEP_SECONDS;
        MessageControl::showToastMessage(
            std::string(ShopTexts::TIME_PROGRESS_START) + std::to_string(minutesCut) +
            std::string(ShopTexts::PROGRESS_OF) + std::to_string(steps) +
            std::string(ShopTexts::TIME_PROGRESS_TIME) +
            std::to_string(reload / TIME_CUT_STEP_SECONDS) + std::string(ShopTexts::MINUTES));
    }
}

void ShopControl::buttonBackClicked() {
    SceneControl::resumeMainScene();
}

std::string ShopControl::getCurrency(std::string_view isoCode) {
    if (isoCode == "RUB" || isoCode == "BYN") {
        return "₽";
    }
    if (isoCode == "USD") {
        return "$";
    }
    if (isoCode == "EUR") {
        return "€";
    }
    if (isoCode == "PLN") {
        return "zł";
    }
    if (isoCode == "UAH") {
        return "₴";
    }
    // Other codes are shown as they come, so "GBP" stays "GBP". The comparison minds letter case:
    // "usd" is not turned into a sign.
    return std::string(isoCode);
}

std::string ShopControl::getProductTitle(std::string_view title) {
    try {
        // The cut symbol is looked for first, and the store's suffix matters only in a title
        // without it. Whatever stands before the mark is kept and trimmed; a title with neither
        // mark is returned untouched, outer spaces included.
        const std::size_t cut = title.find(ShopTexts::CUT_OF_SYMBOL);
        if (cut != std::string_view::npos) {
            return std::string(TextUtil::trim(title.substr(0, cut)));
        }
        const std::size_t suffix = title.find(ShopTexts::STORE_TITLE_SUFFIX);
        if (suffix != std::string_view::npos) {
            return std::string(TextUtil::trim(title.substr(0, suffix)));
        }
        return std::string(title);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during cutting title text", failure);
        return std::string(title);
    }
}

std::int32_t ShopControl::timeCutPrice() {
    // Multiplying before dividing keeps the share of a partly cut step, which integer division
    // would otherwise drop. With nothing cut the price is the base price; with three whole steps
    // cut it is the base plus three times the growth.
    return (Settings::MAX_INK_RELOAD_TIME_SECONDS - running().inkReloadTimeSeconds) *
               Settings::TIME_CUT_PRICE_GROW / TIME_CUT_STEP_SECONDS +
           Settings::TIME_CUT_BASE_PRICE;
}

std::int32_t ShopControl::bottleSizePrice() {
    // The first expansion costs the base price, and after two expansions the next costs the base
    // plus twice the growth.
    return Settings::BOTTLE_SIZE_BASE_PRICE +
           (running().inkBottleNum - Settings::MIN_INK_BOTTLE_NUM) *
               Settings::BOTTLE_SIZE_PRICE_GROW;
}

float ShopControl::bottleProgress() {
    // Both sides become float before the division; as integers, every size below the largest would
    // give 0. The smallest bottle gives 0 and the largest 1.
    return static_cast<float>(running().inkBottleNum - Settings::MIN_INK_BOTTLE_NUM) /
           static_cast<float>(Settings::MAX_INK_BOTTLE_NUM - Settings::MIN_INK_BOTTLE_NUM);
}

float ShopControl::timeProgress() {
    // Counted down from the longest wait, because a shorter wait is progress: the longest gives 0
    // and the shortest 1.
    return static_cast<float>(Settings::MAX_INK_RELOAD_TIME_SECONDS -
                              running().inkReloadTimeSeconds) /
           static_cast<float>(Settings::MAX_INK_RELOAD_TIME_SECONDS -
                              Settings::MIN_INK_RELOAD_TIME_SECONDS);
}

void ShopControl::updateProgressBars() {
    setFill(element().findIncludingInactive(BOTTLE_PROGRESS), bottleProgress());
    setFill(element().findIncludingInactive(TIME_PROGRESS), timeProgress());
}

// --- Conditions -----------------------------------------------------------------------

bool ShopControl::addBlocked(std::int32_t /*value*/) {
    // This and the three conditions below hold while the flag is unset, which includes the time
    // before the preferences have loaded. Despite their names, true means not owned yet.
    return !pref(PrefsEnum::ADD_BLOCK);
}

bool ShopControl::isOwnGoldInk(std::int32_t /*value*/) {
    return !pref(PrefsEnum::GOLD_INK);
}

bool ShopControl::isOwnGoldBookmark(std::int32_t /*value*/) {
    return !pref(PrefsEnum::GOLD_BOOKMARK);
}

bool ShopControl::isOwnGoldEye(std::int32_t /*value*/) {
    return !pref(PrefsEnum::GOLD_EYE);
}

bool ShopControl::canAddToInkMax(std::int32_t value) {
    // The whole step has to fit: one below the maximum, a value of 1 still passes and 2 does not.
    // Owners of gold ink have no use for a larger bottle.
    return !pref(PrefsEnum::GOLD_INK) &&
           running().inkBottleNum + value <= Settings::MAX_INK_BOTTLE_NUM;
}

bool ShopControl::canCutTimeOn(std::int32_t value) {
    // A cut that lands exactly on the shortest wait is allowed, one that goes below it is not.
    return !pref(PrefsEnum::GOLD_INK) &&
           running().inkReloadTimeSeconds - value >= Settings::MIN_INK_RELOAD_TIME_SECONDS;
}

bool ShopControl::bundleCheck(std::int32_t /*value*/) {
    // The smallest possible step is tested for each upgrade, so the bundle stays on offer while
    // either has room left. With gold ink owned both tests fail.
    return canAddToInkMax(1) || canCutTimeOn(1);
}

// --- Buy actions ----------------------------------------------------------------------

void ShopControl::inkBought(std::int32_t value, const std::string& transactionId) {
    // No page is rebuilt here or in the two methods below, because the second page's prices are
    // fixed and its conditions look at the gold flags, not at how much the player has.
    GameControl::addInk(value, true, GAME_ITEM_BUY_CONTEXT, std::nullopt, transactionId);
}

void ShopControl::eyesBought(std::int32_t value, const std::string& transactionId) {
    GameControl::addEyes(value, GAME_ITEM_BUY_CONTEXT, std::nullopt, transactionId);
}

void ShopControl::bookmarksBought(std::int32_t value, const std::string& transactionId) {
    GameControl::addBookmark(value, GAME_ITEM_BUY_CONTEXT, std::nullopt, transactionId);
}

void ShopControl::adBlockBought(std::int32_t /*value*/, const std::string& transactionId) {
    PrefsControl::savePlayerPref(PrefsEnum::ADD_BLOCK, true);
    // The running flag is set beside the saved one so that the current session knows of the
    // purchase too.
    running().adBlocked = true;
    reportAcquisition(PrefsEnum::ADD_BLOCK, GAME_ITEM_BUY_CONTEXT, 1, 1, transactionId, false);
}

void ShopControl::goldEyeBought(std::int32_t value, const std::string& transactionId) {
    // Saved before the page is rebuilt, because the conditions of both the gold eye and the
    // ordinary eyes read this flag. The gold bookmark follows the same order.
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_EYE, true);
    reportAcquisition(PrefsEnum::GOLD_EYE, GAME_ITEM_BUY_CONTEXT, value, 1, transactionId, false);
    InterfaceControl::updateEyeUi(true);
    buildInkPage();
}

void ShopControl::goldBookmarkBought(std::int32_t value, const std::string& transactionId) {
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_BOOKMARK, true);
    reportAcquisition(PrefsEnum::GOLD_BOOKMARK, GAME_ITEM_BUY_CONTEXT, value, 1, transactionId,
                      false);
    InterfaceControl::updateBookmarkUi(true);
    buildInkPage();
}

void ShopControl::buyGoldenInk(std::int32_t value, const std::string& transactionId) {
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, true);
    // Gold ink also brings both upgrades to their limits, so updateProgressBars below shows two
    // full bars.
    setReloadTime(Settings::MIN_INK_RELOAD_TIME_SECONDS);
    setBottleSize(Settings::MAX_INK_BOTTLE_NUM);
    reportAcquisition(PrefsEnum::GOLD_INK, GAME_ITEM_BUY_CONTEXT, value, 1, transactionId, false);
    updateProgressBars();
    buildInkPage();
    // The upgrades and the bundle on the first page are for ink that runs out.
    if (adPanel_) {
        // A recheck is enough here: the upgrade prices have changed, but the conditions of those
        // rows now fail. The panel is null when its list was not found at building.
        adPanel_->recheckItemConditions();
    }
    InterfaceControl::updateInkUi(true);
}

void ShopControl::timeCutBought(std::int32_t value, const std::string& transactionId) {
    // Changed first, since the bars, the reported total and the new price are all computed from
    // it.
    setReloadTime(running().inkReloadTimeSeconds - value);
    updateProgressBars();
    // The amount is this cut and the total is all cuts so far: 60 seconds bought after an earlier
    // 60 are reported as 60 and 120.
    reportAcquisition(PrefsEnum::TIME_RELOAD, GAME_ITEM_BUY_CONTEXT, value,
                      Settings::MAX_INK_RELOAD_TIME_SECONDS - running().inkReloadTimeSeconds,
                      transactionId, false);
    // The wait already running gets shorter by the same amount, not just the ones that follow.
    Timer::setSecondsLeft(Timer::secondsLeft() - static_cast<float>(value));
    // Rebuilt because the next cut costs more and may no longer be possible.
    buildAdPage();
}

void ShopControl::bottleExpandBought(std::int32_t value, const std::string& transactionId) {
    setBottleSize(running().inkBottleNum + value);
    updateProgressBars();
    const std::int32_t ink = GameControl::getValue(ValueTypeEnum::INK);
    // A full bottle is no longer full once it grows: with 5 inks and a size going from 5 to 6 the
    // limit counts as not reached.
    Timer::inksReachedLimit(ink >= running().inkBottleNum);
    reportAcquisition(PrefsEnum::BOTTLE_SIZE, GAME_ITEM_BUY_CONTEXT, value,
                      running().inkBottleNum - Settings::MIN_INK_BOTTLE_NUM, transactionId, false);
    // The label reads like "5/6". Gold ink has no such count, so its label is left alone.
    if (!pref(PrefsEnum::GOLD_INK)) {
        SceneLabels::setText(GameControl::INK_TEXT,
                             std::to_string(ink) + "/" + std::to_string(running().inkBottleNum));
    }
    // The next expansion has a new price and perhaps no room, as after a time cut.
    buildAdPage();
}

void ShopControl::megaBundleBought(std::int32_t /*value*/, const std::string& transactionId) {
    PrefsControl::savePlayerPref(PrefsEnum::ADD_BLOCK, true);
    running().adBlocked = true;
    // Both upgrades go straight to their limits, whatever was bought before, and bundleCheck fails
    // from then on.
    setReloadTime(Settings::MIN_INK_RELOAD_TIME_SECONDS);
    setBottleSize(Settings::MAX_INK_BOTTLE_NUM);
    const std::int32_t ink = GameControl::getValue(ValueTypeEnum::INK);
    // A player who already has a full largest bottle or more gets no ink from the bundle.
    if (ink < Settings::MAX_INK_BOTTLE_NUM) {
        GameControl::addInk(Settings::MAX_INK_BOTTLE_NUM, false, MEGA_BUNDLE_CONTEXT, std::nullopt,
                            transactionId);
    }
    const std::int32_t newTime = running().inkReloadTimeSeconds;
    const std::int32_t newSize = running().inkBottleNum;
    reportAcquisition(PrefsEnum::ADD_BLOCK, MEGA_BUNDLE_CONTEXT, 1, 1, transactionId, true);
    reportAcquisition(PrefsEnum::TIME_RELOAD, MEGA_BUNDLE_CONTEXT,
                      Settings::MAX_INK_RELOAD_TIME_SECONDS - newTime,
                      Settings::MAX_INK_RELOAD_TIME_SECONDS - newTime, transactionId, true);
    reportAcquisition(PrefsEnum::BOTTLE_SIZE, MEGA_BUNDLE_CONTEXT,
                      Settings::MAX_INK_BOTTLE_NUM - newSize,
                      newSize - Settings::MIN_INK_BOTTLE_NUM, transactionId, true);
    updateProgressBars();
    if (inkPanel_) {
        // The panel is missing if its list was not found when the page was built. The bundle has
        // been granted by now, so that case is just logged.
        inkPanel_->recheckItemConditions();
    } else {
        SimpleLogger::Error("Ink panel null, can't call recheck for mega bundle!");
    }
}

void ShopControl::adWatch(std::int32_t /*value*/, const std::string& /*transactionId*/) {
    try {
        // The first callback tells the player that no video is available, the second gives the
        // essence. Neither holds the shop, so they can run after it has closed. A throw from the
        // call ends in the same message as the first callback.
        AdsControl::showRewardedAds(
            [] { MessageControl::showToastMessage(ShopTexts::AD_NOT_AVAILABLE); },
            [] {
                AwardControl::awardPlayerWithMessage(
                    AwardOccasions::REWARDED_AD_TITLE, AwardOccasions::REWARDED_AD_MESSAGE,
                    AwardOccasions::REWARDED_AD_SHOWN.description, REWARDED_AD_ESSENCE,
                    AwardOccasions::REWARDED_AD_SHOWN.context, true);
            },
            false);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the shop's rewarded video", failure);
        MessageControl::showToastMessage(ShopTexts::AD_NOT_AVAILABLE);
    }
}

// --- Pages ----------------------------------------------------------------------------

void ShopControl::addGood(ShopPanel<std::int32_t>& panel, const GoodRow& row) {
    // Copied because the row is a temporary that ends with the call, while the buy action is kept
    // by the item.
    const Action action = row.action;
    // Stays empty for a row without a condition, such as the rewarded video.
    GameItem::Checking checking;
    if (row.checking != nullptr) {
        checking = row.checking;
    }
    // The panel takes ownership of the item. Its action holds this, which works because the panels
    // are members of the shop.
    panel.addShopItem(std::make_unique<GameItem>(
        row.good, std::string(row.title), std::string(row.subtitle), std::string(row.question),
        row.cost, row.step, std::string(GAME_ITEM_SPRITE),
        [this, action](std::int32_t value, const std::string& id) { (this->*action)(value, id); },
        std::move(checking)));
}

template <class T>
ShopPanel<T>& ShopControl::preparePanel(std::unique_ptr<ShopPanel<T>>& panel,
                                        std::string_view listName) {
    // A page can be built many times. The first build creates the panel, later ones empty it, so
    // rows are not doubled. If the list is missing, require throws before the pointer is set, and
    // the next build tries again from the start.
    if (!panel) {
        panel = std::make_unique<ShopPanel<T>>(require(listName), itemHeight_);
    } else {
        panel->clearItems();
    }
    return *panel;
}

void ShopControl::buildAdPage() {
    try {
        ShopPanel<std::int32_t>& panel = preparePanel(adPanel_, AD_PANEL);
        using namespace ShopTexts;
        const auto add = [this, &panel](const GoodRow& row) { addGood(panel, row); };
        // A row ends with its cost, its step, the buy action and the condition. The video costs
        // nothing and has no condition.
        add({GameItems::AdWatch, AD_WATCH_TITLE, AD_WATCH_SUBTITLE, AD_WATCH_QUESTION, 0, 0,
             &ShopControl::adWatch, nullptr});
        add({GameItems::adBlock, AD_BLOCK_TITLE, AD_BLOCK_SUBTITLE, AD_BLOCK_QUESTION,
             AD_BLOCK_COST, 0, &ShopControl::adBlockBought, &addBlocked});
        add({GameItems::MegaBundle, MEGA_BUNDLE_TITLE, MEGA_BUNDLE_SUBTITLE, MEGA_BUNDLE_QUESTION,
             MEGA_BUNDLE_COST, 0, &ShopControl::megaBundleBought, &bundleCheck});
        // The two upgrade prices are taken at this moment, which is why their buy actions call
        // this method again.
        add({GameItems::TimeCut1, TIME_CUT_TITLE, TIME_CUT_SUBTITLE, TIME_CUT_QUESTION,
             timeCutPrice(), TIME_CUT_STEP_SECONDS, &ShopControl::timeCutBought, &canCutTimeOn});
        add({GameItems::BottleSize1, BOTTLE_TITLE, BOTTLE_SUBTITLE, BOTTLE_QUESTION,
             bottleSizePrice(), 1, &ShopControl::bottleExpandBought, &canAddToInkMax});
        // Called once, after the last row has been added.
        panel.instantiateAll();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during building the shop's first page", failure);
    }
}

void ShopControl::buildInkPage() {
    try {
        ShopPanel<std::int32_t>& panel = preparePanel(inkPanel_, INK_PANEL);
        using namespace ShopTexts;
        const auto add = [this, &panel](const GoodRow& row) { addGood(panel, row); };
        // Each gold item shares its condition with the ordinary goods it replaces, so buying the
        // gold one rules out both rows of the pair.
        add({GameItems::GoldEye, GOLD_EYE_TITLE, GOLD_EYE_SUBTITLE, GOLD_EYE_QUESTION,
             GOLD_EYE_COST, 1, &ShopControl::goldEyeBought, &isOwnGoldEye});
        add({GameItems::Eyes3, EYES_TITLE, EYES_SUBTITLE, EYES_QUESTION, COST_3_EYES, 3,
             &ShopControl::eyesBought, &isOwnGoldEye});
        add({GameItems::GoldBookmark, GOLD_BOOKMARK_TITLE, GOLD_BOOKMARK_SUBTITLE,
             GOLD_BOOKMARK_QUESTION, GOLD_BOOKMARK_COST, 1, &ShopControl::goldBookmarkBought,
             &isOwnGoldBookmark});
        add({GameItems::Bookmark2, BOOKMARKS_TITLE, BOOKMARKS_SUBTITLE, BOOKMARKS_QUESTION,
             COST_2_BOOKMARKS, 2, &ShopControl::bookmarksBought, &isOwnGoldBookmark});
        add({GameItems::GoldInk, GOLD_INK_TITLE, GOLD_INK_SUBTITLE, GOLD_INK_QUESTION,
             GOLD_INK_COST, 1, &ShopControl::buyGoldenInk, &isOwnGoldInk});
        add({GameItems::Ink3, INK_TITLE, INK_SUBTITLE, INK_QUESTION, COST_3_INKS, 3,
             &ShopControl::inkBought, &isOwnGoldInk});
        panel.instantiateAll();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during building the shop's second page", failure);
    }
}

void ShopControl::buildMoneyPage() {
    try {
        // Prepared before the store is checked, so old packs are cleared even when the store is
        // not ready and the page stays empty.
        ShopPanel<float>& panel = preparePanel(purchasesPanel_, MONEY_PANEL);
        // has is asked first, so current is not called without a service.
        if (!PurchaseServices::has() || !PurchaseServices::current().isInitialized()) {
            MessageControl::showToastMessage(ShopTexts::STORE_NOT_READY);
            return;
        }
        for (const StoreProduct& product : PurchaseServices::current().allProducts()) {
            // The store may list products that are not sold on this page. The name must match
            // exactly here, although purchaseItemFromString below ignores letter case.
            if (std::find(SELLING_IN_THE_SHOP_PRODUCT_IDS.begin(),
                          SELLING_IN_THE_SHOP_PRODUCT_IDS.end(),
                          product.name) == SELLING_IN_THE_SHOP_PRODUCT_IDS.end()) {
                continue;
            }
            // Each product has its own try, so one that fails is left out and the others still get
            // their rows.
            try {
                SimpleLogger::Log("Product name: " + product.name);
                const std::optional<PurchaseItems> value = purchaseItemFromString(product.name);
                if (!value) {
                    // The words "not defined!" are what the handler below searches for, so the two
                    // texts must change together.
                    throw GameError("Purchase item " + product.name + " not defined!");
                }
                panel.addShopItem(std::make_unique<PurchaseItem>(
                    *value, getProductTitle(product.localizedTitle), product.localizedDescription,
                    static_cast<float>(product.localizedPrice),
                    getCurrency(product.isoCurrencyCode), std::string(PURCHASE_SPRITE)));
            } catch (const std::exception& failure) {
                // A product without a pack is skipped quietly; other failures are logged.
                if (std::string_view(failure.what()).find("not defined!") ==
                    std::string_view::npos) {
                    SimpleLogger::Error(std::string("Error: ") + failure.what());
                }
            }
        }
        panel.instantiateAll();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during inialization purchase items.", failure);
    }
}

void ShopControl::askForPromotions() {
    PromotionClient* client = Binding<PromotionClient>::bound();
    if (client == nullptr) {
        SimpleLogger::Log(LogType::INFO,
                          "No promotions client is bound: the packs show no promotion");
        return;
    }
    // The answer may come after the shop is gone, so the token is checked before this is used.
    const std::weak_ptr<const int> alive = lifeToken();
    client->checkForPromotionsOnServer(
        [this, alive](const std::optional<std::vector<Promotion>>& promotions) {
            if (!alive.expired()) {
                applyPromotions(promotions);
            }
        });
}

void ShopControl::applyPromotions(const std::optional<std::vector<Promotion>>& promotions) {
    // An absent list means there is nothing to apply, while an empty one is still passed on. The
    // panel is null when its list was not found at building.
    if (!promotions || !purchasesPanel_) {
        return;
    }
    try {
        purchasesPanel_->refreshPromotionInfo(*promotions);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during applying promotions to the essence packs", failure);
    }
}

}  // namespace inkvale
