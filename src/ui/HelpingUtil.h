#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"

namespace inkvale {

class Element;

// Small helpers for texts shown to the player.
class HelpingUtil {
public:
    // The Russian plural ending for a number: 11 to 19 take `endingRest`; otherwise the
    // last decimal digit decides (1: `endingOne`; 2 to 4: `endingTwoToFour`; else
    // `endingRest`). Called with a word stem's endings, such as "ю", "и", "й" after
    // "эссенци".
    static std::string getCorrectPostfix(int number, std::string_view endingOne,
                                         std::string_view endingTwoToFour,
                                         std::string_view endingRest);

    // The text in a colour tag running from red at `min` to green at `max` (reversed when
    // `revertColors`): "<color=#RRGGBBAA>text</color>".
    static std::string simpleColor(std::string_view text, float value, float min, float max,
                                   bool revertColors);

    // A colour from six or eight hexadecimal digits, "#" and "0x" ignored; alpha is 1 when
    // only six digits are given. Fails with a GameError naming the text otherwise.
    static Color hexToColor(std::string_view text);

    // Story text made ready to show: a tab before every paragraph that does not start with
    // one, and trailing tabs, spaces and line feeds removed.
    static std::string addTabulatingAndRemoveEmptyFromEnd(std::string_view text);

    // A double as a float; infinities become the largest finite float of their sign, and
    // so do finite values beyond the float range (a float cast would be undefined there).
    static float doubleToFloat(double number);

    // The first active element with the name over the loaded scenes (SceneManager::find),
    // or null; when it is missing and `log` is true, logs the error with report
    // "Not found object with name: " + name.
    static Element* findObjectOrLogError(std::string_view name, bool log);

    // Move the game's task to the background through the bound AppLifecycle; the process
    // keeps running.
    static void collapseApplication();
    static void quitApplicationWithNoCrash();
};

}  // namespace inkvale
