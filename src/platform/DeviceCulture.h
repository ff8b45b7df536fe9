#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// The device's number culture: how the game writes and reads numbers that the player's
// locale shapes (the volumes in the player preferences). A platform setting of the current
// Process, "ru-RU" unless app/ sets another.
class DeviceCulture {
public:
    // Russian: groups split by a no-break space (U+00A0), decimals after a comma.
    static DeviceCulture ruRU();
    // The culture-independent form: groups split by ",", decimals after ".".
    static DeviceCulture invariant();
    // "ru-RU", "en-US" (the invariant separators), "invariant" or "" (the invariant form);
    // absent for any other name.
    static std::optional<DeviceCulture> named(std::string_view name);

    static const DeviceCulture& current();
    static void setCurrent(const DeviceCulture& culture);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& groupSeparator() const { return groupSeparator_; }
    [[nodiscard]] const std::string& decimalSeparator() const { return decimalSeparator_; }

    // The "{0:N2}" form: the value rounded half away from zero to two decimals, the whole
    // part in groups of three: 1234.5 is "1 234,50" in ru-RU and "1,234.50" invariant.
    // A value that rounds to zero has no sign; infinities and NaN give "∞", "-∞", "NaN".
    [[nodiscard]] std::string formatN2(double value) const;

    // A number in this culture's form: white space around, an optional sign, digits with
    // group separators between groups of three, an optional decimal part and an optional
    // exponent ("1e3"). Absent for anything else. In ru-RU a plain space and U+202F also
    // count as group separators, as players and older systems type them. Groups must be
    // whole, so the other culture's "0,30" is not read as 30.
    [[nodiscard]] std::optional<double> parseNumber(std::string_view text) const;

private:
    DeviceCulture(std::string name, std::string groupSeparator, std::string decimalSeparator);

    std::string name_;
    std::string groupSeparator_;
    std::string decimalSeparator_;
};

}  // namespace inkvale
