/*
 * Fills the scenario information panel and sells the scenario's pass from it. Showing a scenario
 * sets its description and puts the panel's one button in either its free or its paid form. The
 * paid form leads through a question dialog to buyPass, which stores the pass, takes the essence
 * and switches the button to the free form. The panel's parts are looked up anew at each use, and
 * a missing one is skipped. The scroll bar is kept up separately by followScroll, which has to be
 * called repeatedly.
 */
#include "PanelInfo.h"

#include <exception>
#include <string>

#include "catalogue/AnalyticItemType.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/ScenarioLockPanel.h"
#include "catalogue/ScreenElements.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/ItemEvent.h"
#include "platform/analytics/ItemEventSender.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/TransactionId.h"
#include "ui/DialogBoxImageEnum.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

// The path is relative to the panel; null means that either the panel or the part is not there.
Element* part(std::string_view path) {
    Element* panel = PanelInfo::thisObject();
    return panel != nullptr ? panel->findPath(path) : nullptr;
}

template <class T>
T* partWith(std::string_view path) {
    Element* element = part(path);
    return element != nullptr ? element->get<T>() : nullptr;
}

// The button's label, colour and money icon, with its old click handlers gone.
Button* dressButton(std::string label, std::string_view color, bool moneyShown) {
    if (Text* text = partWith<Text>(PanelInfo::TEXT_BUTTON)) {
        text->text = std::move(label);
    }
    if (Element* money = part(PanelInfo::IMAGE_MONEY)) {
        money->setActive(moneyShown);
    }
    if (Image* image = partWith<Image>(PanelInfo::BUTTON)) {
        image->color = HelpingUtil::hexToColor(color);
    }
    Button* button = partWith<Button>(PanelInfo::BUTTON);
    if (button != nullptr) {
        // The button is reused for every scenario, so a handler left behind would run along with
        // the new one, for instance asking to buy a scenario shown earlier.
        button->removeAllClickHandlers();
    }
    return button;
}

std::string buyQuestion(std::int32_t cost) {
    // The cost goes in first; being a plain number, it cannot bring in a "{1}" for the second
    // replacement to hit. The second fills in the word ending that suits the cost.
    const std::string withCost =
        TextUtil::replaceAll(PanelInfo::BUY_QUESTION, "{0}", std::to_string(cost));
    return TextUtil::replaceAll(withCost, "{1}",
                                HelpingUtil::getCorrectPostfix(cost, "ю", "и", "й"));
}

}  // namespace

Element* PanelInfo::thisObject() {
    return ScreenElements::find(THIS_OBJECT);
}

void PanelInfo::updateScenarioInfo(std::string_view scenarioName,
                                   const std::function<void()>& /*action*/) {
    if (Text* text = partWith<Text>(TEXT_INFO)) {
        text->text = GameStaticData::getScenarioDescription(scenarioName);
    }
    updateButton(scenarioName);
    // Done after the new text is set, so the panel does not open at the place where the last
    // description was left.
    if (ScrollRect* scroll = partWith<ScrollRect>(TEXT_SCROLL)) {
        scroll->scrollToTop();
    }
}

void PanelInfo::hideScenarioInfo() {
    if (Element* canvas = ScreenElements::find(CANVAS)) {
        if (Animator* animator = canvas->get<Animator>()) {
            animator->setBool(SHOW, false);
        }
    }
}

void PanelInfo::followScroll() {
    const ScrollRect* scroll = partWith<ScrollRect>(TEXT_SCROLL);
    Element* bar = part(SCROLLBAR);
    Element* handle = part(SCROLLBAR_HANDLE);
    if (scroll == nullptr || bar == nullptr || handle == nullptr) {
        return;
    }
    // A scroll without a viewport of its own is measured by its own element.
    const Element* viewport =
        scroll->viewport() != nullptr ? scroll->viewport() : &scroll->element();
    const float visible = viewport->rect().height;
    const float hidden = scroll->hiddenHeight();
    // Half a unit of overflow or less counts as fitting, so a rounding remainder does not bring up
    // the bar. A viewport with no height shows none either.
    const bool scrolls = hidden > 0.5F && visible > 0.0F;
    if (bar->activeSelf() != scrolls) {
        bar->setActive(scrolls);
    }
    if (!scrolls) {
        return;
    }
    // The handle takes the visible share of the whole text. With 300 visible and 100 hidden its
    // length is 0.75; at the top (position 1) it spans 0.25 to 1, and at the bottom (position 0)
    // it spans 0 to 0.75.
    const float length = visible / (visible + hidden);
    const float bottom = (1.0F - length) * scroll->verticalNormalizedPosition();
    RectTransform& rect = handle->editRectTransform();
    const Vec2 min{0.0F, bottom};
    const Vec2 max{1.0F, bottom + length};
    // Written only on a change, since this runs at every update of the main screen and the handle
    // mostly stays put.
    if (!(rect.anchorMin() == min) || !(rect.anchorMax() == max)) {
        rect.setAnchors(min, max);
    }
}

void PanelInfo::updateButton(std::string_view scenarioName) {
    try {
        const std::int32_t cost = GameStaticData::getCostOfScenario(scenarioName);
        // A cost of zero is free without a look at the prefs. Otherwise the scenario's own name is
        // the key of its pass, the same key that buyPass writes.
        if (cost != 0 && !PrefsControl::getPlayerPrefBool(scenarioName)) {
            makeButtonPayAccess(scenarioName, cost);
        } else {
            makeButtonFreeAccess();
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during setting the information panel's button for scenario " +
                                std::string(scenarioName),
                            failure);
    }
}

void PanelInfo::makeButtonFreeAccess() {
    if (Button* button = dressButton(std::string(START_PLAY_TEXT), FREE_BUTTON_COLOR, false)) {
        button->addClickHandler([] {
            // The panel is hidden first, so it is out of the way even if opening the quests fails.
            hideScenarioInfo();
            try {
                GameControl::showQuestsOfCurrentScenario();
            } catch (const std::exception& failure) {
                SimpleLogger::Error("Error during opening the scenario from its information panel",
                                    failure);
            }
        });
    }
}

void PanelInfo::makeButtonPayAccess(std::string_view scenarioName, std::int32_t cost) {
    Button* button = dressButton(TextUtil::replaceAll(BUY_TEXT, "{0}", std::to_string(cost)),
                                 PAY_BUTTON_COLOR, true);
    if (button == nullptr) {
        return;
    }
    // The name is copied into the handler, since the view passed in may be gone by the time of the
    // click. The cost is kept as well, so the player is charged the price that the button and the
    // dialog showed.
    button->addClickHandler([name = std::string(scenarioName), cost] {
        MessageControl::showDialog(
            BUY_TITLE, buyQuestion(cost), [name, cost] { buyPass(name, cost); },
            DialogBoxImageEnum::MONEY);
    });
}

void PanelInfo::buyPass(std::string_view scenarioName, std::int32_t cost) {
    // The dialog opens whatever the balance is; it is checked here, once the player has agreed. A
    // balance equal to the cost is enough.
    if (GameControl::getValue(ValueTypeEnum::MONEY) < cost) {
        MessageControl::showToastMessage(NOT_ENOUGH_ESSENCE_TOAST);
        return;
    }
    const std::string name(scenarioName);
    BackendEvents::send(EventEnum::scenario_bought,
                        {{"story_name", name}, {"money", std::to_string(cost)}});
    PrefsControl::savePlayerPref(name, true);
    // One id goes into both the item report and the essence charge, so the two can be matched as
    // one purchase.
    const std::string transactionId = transactionIdNow();
    try {
        ItemEvent event;
        event.acquisitionType = AcquisitionType::Soft;
        event.context = std::string(SCENARIO_BUY_CONTEXT);
        event.amount = 1;
        event.itemId = name;
        event.balance = 1;
        event.itemType = toString(AnalyticItemType::Item);
        event.transactionId = transactionId;
        ItemEventSender::itemAcquired(event);
    } catch (const std::exception& failure) {
        // The pass is the player's all the same; only the report is lost.
        SimpleLogger::Error("Error during reporting the pass of scenario " + name, failure);
    }
    GameControl::addMoney(-cost, true, SCENARIO_BUY_CONTEXT, std::nullopt, transactionId, true);
    MessageControl::showToastMessage(PASS_BOUGHT_TOAST);
    ScenarioLockPanel::hide();
    // Replaces the buying handler at once, so the next tap starts the scenario instead of offering
    // the pass again.
    makeButtonFreeAccess();
}

}  // namespace inkvale
