#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace inkvale {

// The text form of a local date and time (the wall clock, as LocalTime::wallClock()
// gives it, whole seconds): the ink timer's quit time inside the save.
//
// Written in the invariant form "MM/dd/yyyy HH:mm:ss" whatever the device's culture, so a
// save moves between devices and locales; read in that form and in the Russian culture's
// form "dd.MM.yyyy H:mm:ss" that older saves carry. Days, months and hours may have one
// digit or two.
class LocalDateTimeText {
public:
    using WallClock = std::chrono::sys_seconds;

    [[nodiscard]] static std::string format(WallClock wallClock);
    // Fails with a GameError naming the text when it is in neither form or names no real
    // date and time.
    [[nodiscard]] static WallClock parse(std::string_view text);
};

}  // namespace inkvale
