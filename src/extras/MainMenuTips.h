#pragma once

#include <array>
#include <string_view>

#include "extras/SmileEnum.h"

namespace inkvale {

// The main-menu tutorial's tips in their order, the texts the player reads, and the few
// other texts of that tutorial: kept together so the tutorial reads as one script.
struct MainMenuTip {
    std::string_view text;
    // The element the frame marks and, for a tappable tip, the one the tap is passed to.
    std::string_view target;
    SmileEnum smile;
    bool tappable;
};

class MainMenuTips {
public:
    // The tutorial's type in the platform analytics events.
    static constexpr std::string_view ANALYTICS_TYPE = "main";
    // The canvas the panel is built in.
    static constexpr std::string_view CANVAS = "CanvasMain";
    // A tip marking the picker button opens the picker when next is tapped.
    static constexpr std::string_view PICKER_BUTTON = "ButtonScenarioPicker";
    // The next button's label on the last tip.
    static constexpr std::string_view CLOSE = "Закрыть";

    static constexpr std::array<MainMenuTip, 15> TIPS{{
        {"Добро пожаловать в мир свободы и воображения! Мы рады приветствовать Вас в этом "
         "увлекательном приключении Inkvale!",
         "ButtonNextTip", SmileEnum::full_smile, false},
        {"Давайте разберемся как работает главное меню - попробуйте переключить текущую "
         "историю с помощью выделенной стрелки.",
         "ImageRight", SmileEnum::bigEyes, true},
        {"Отлично! Вы можете переключаться между историями и быстрее! Просто откройте "
         "список...",
         "ButtonScenarioPicker", SmileEnum::smile, false},
        {"Каждая картинка здесь - это история, состоящая из нескольких квестов. В игре более "
         "100 квестов, написанных в 15 жанрах, от 10 различных авторов, чтобы каждый мог найти "
         "подходящую историю!\nА теперь, давайте вернемся назад...",
         "BackButton", SmileEnum::shock, true},
        {"Замечательно! Остановимся на этой истории. Давайте посмотрим, какие квесты она "
         "скрывает. Для этого, просто нажмите на картинку... ",
         "BackgroundImage", SmileEnum::teethSmile, true},
        {"Это список квестов открытой истории. Вы можете попробовать пройти разблокированный "
         "квест \"Белый меч\". Квесты проходятся по порядку, начиная с самого верхнего.",
         "ButtonNextTip", SmileEnum::bigEyes, false},
        {"Для того чтобы начать квест, Вам нужны чернила.", "IncText", SmileEnum::pokerFace, false},
        {"За каждый пройденный квест Вы получаете очки. Чем меньше неудач Вы потерпели, тем "
         "больше очков получите.",
         "ScoreText", SmileEnum::smile, false},
        {"Чуть не вылетело из головы! Вы можете переносить некоторые предметы из предыдущего "
         "квеста, в следующий по списку. Чтобы узнать какие предметы перенесутся, используйте "
         "кнопку в виде рюкзака.",
         "ShowItems", SmileEnum::bigEyes, false},
        {"А здесь можно посмотреть список лучших из лучших. Людей, кто без труда раскрывает "
         "даже самые запутанные истории! Сможете ли Вы стать одним из них?",
         "RecordsImage", SmileEnum::dontKnow, false},
        {"Конечно сможете! А это настройки игры. Вы можете сыграть там в квест-предысторию, "
         "который расскажет Вам о том, как и почему Вы тут оказались, а еще он поможет Вам "
         "определить иконку и ник персонажа (рекомендуется к прохождению после ознакомления с "
         "другими квестами)",
         "Settings", SmileEnum::boring, false},
        {"СОВЕТ: Чтобы получить подсказку о каком-то элементе интерфейса - просто кликните на "
         "него!",
         "ButtonNextTip", SmileEnum::smile_blink, false},
        {"Давайте теперь вернемся назад, к экрану выбора истории", "BackButton", SmileEnum::smile,
         true},
        {"Ну, вот и все. Как просто, правда? Желаем приятной игры! Команда Inkvale.",
         "ButtonNextTip", SmileEnum::full_smile, false},
        {"Ах да! Загляните в магазин, там Вас ждет приятный подарок!\nПримечание: Вы можете "
         "повторно запустить обучение на панели настроек.",
         "ShopButton", SmileEnum::teethSmile, false},
    }};
};

}  // namespace inkvale
