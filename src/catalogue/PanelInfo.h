#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace inkvale {

class Element;

// The information panel of the main screen ("PanelInfo" inside "CanvasInfo", whose animator
// flag "show" opens it): the scenario's description in a scroll view and the button below
// it, which plays a scenario that is open to the player or sells its pass. Its parts are
// found by name in the open scenes at each call; where no open scene holds the panel, the
// operations do nothing.
class PanelInfo {
public:
    PanelInfo() = delete;

    static constexpr std::string_view THIS_OBJECT = "PanelInfo";
    static constexpr std::string_view CANVAS = "CanvasInfo";
    static constexpr std::string_view SHOW = "show";
    // Below the panel: the description inside its scroll view, the scroll bar beside it and
    // the button with its label and money icon.
    static constexpr std::string_view TEXT_INFO = "Panel/TextInfo";
    static constexpr std::string_view TEXT_SCROLL = "Panel";
    static constexpr std::string_view SCROLLBAR = "Scrollbar";
    static constexpr std::string_view SCROLLBAR_HANDLE = "Scrollbar/Handle";
    static constexpr std::string_view BUTTON = "ButtonOpenScenario";
    static constexpr std::string_view TEXT_BUTTON = "ButtonOpenScenario/Text";
    static constexpr std::string_view IMAGE_MONEY = "ButtonOpenScenario/Image";

    static constexpr std::string_view START_PLAY_TEXT = "Играть";
    static constexpr std::string_view BUY_TEXT = "Получить пропуск за {0}";
    static constexpr std::string_view FREE_BUTTON_COLOR = "80FF70FF";
    static constexpr std::string_view PAY_BUTTON_COLOR = "F7FF69FF";

    // The pass's dialog, its toasts and what it is reported as.
    static constexpr std::string_view BUY_TITLE = "Открыть историю";
    // {0} the cost, {1} the ending of "эссенци" for it.
    static constexpr std::string_view BUY_QUESTION =
        "Вы хотите получить доступ к этой истории за {0} эссенци{1}?";
    static constexpr std::string_view NOT_ENOUGH_ESSENCE_TOAST = "Недостаточно эссенции";
    static constexpr std::string_view PASS_BOUGHT_TOAST = "Пропуск получен!";
    static constexpr std::string_view SCENARIO_BUY_CONTEXT = "ScenarioBuy";

    // The scenario's description in the panel, its button set for that scenario, the text
    // scrolled to its top. (The action is the caller's and is not used.)
    static void updateScenarioInfo(std::string_view scenarioName,
                                   const std::function<void()>& action = {});
    // Closes the panel.
    static void hideScenarioInfo();
    // A scenario with a price whose pass is not bought gets the pay button, any other the
    // play button; failures are logged.
    static void updateButton(std::string_view scenarioName);
    // "Играть", the money icon hidden, FREE_BUTTON_COLOR; a click closes the panel and opens
    // the current scenario's quest list.
    static void makeButtonFreeAccess();
    // "Получить пропуск за <cost>", the money icon shown, PAY_BUTTON_COLOR; a click offers
    // the pass for the cost in the "Открыть историю" dialog (buyPass on yes).
    static void makeButtonPayAccess(std::string_view scenarioName, std::int32_t cost);
    // The dialog's yes: with enough essence the pass is stored, reported and paid for, then
    // "Пропуск получен!", the price badge goes and the button plays; otherwise the toast
    // "Недостаточно эссенции".
    static void buyPass(std::string_view scenarioName, std::int32_t cost);

    // The scroll bar beside the description follows it: its handle's length is the part of
    // the text in view and its place the scroll position; while the whole text fits, the
    // bar is hidden. The main screen calls it every frame.
    static void followScroll();

    // The panel ("PanelInfo"), or null.
    [[nodiscard]] static Element* thisObject();
};

}  // namespace inkvale
