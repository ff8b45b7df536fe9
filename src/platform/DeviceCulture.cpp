/*
 * Writes numbers with two decimals and reads typed numbers, using the separators of a culture. The
 * culture in use is kept per Process and starts as ru-RU until another is set. Both directions do
 * their own digit work on strings and leave the conversion to and from double to the standard
 * library, whose output and input do not depend on the C locale. Reading also takes exponents and,
 * for ru-RU, more group separators than writing produces.
 */
#include "DeviceCulture.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "Process.h"
#include "TextUtil.h"

namespace inkvale {

namespace {

constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";

// Empty until a culture is set or first asked for.
struct CultureState {
    std::optional<DeviceCulture> culture;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole part's digits split into groups of three from the right.
std::string grouped(std::string_view digits, std::string_view separator) {
    std::string out;
    // The first group takes the remainder, or a full three when the length divides evenly, so no
    // separator leads. "1234567" starts with 1 digit and gives 1, 234, 567.
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, first));
    for (std::size_t at = first; at < digits.size(); at += 3) {
        out.append(separator);
        out.append(digits.substr(at, 3));
    }
    return out;
}

}  // namespace

DeviceCulture::DeviceCulture(std::string name, std::string groupSeparator,
                             std::string decimalSeparator)
    : name_(std::move(name)),
      groupSeparator_(std::move(groupSeparator)),
      decimalSeparator_(std::move(decimalSeparator)) {}

DeviceCulture DeviceCulture::ruRU() {
    return DeviceCulture("ru-RU", std::string(NO_BREAK_SPACE), ",");
}

DeviceCulture DeviceCulture::invariant() {
    return DeviceCulture("invariant", ",", ".");
}

// Names match exactly, letter case included, and an empty name means the invariant culture.
std::optional<DeviceCulture> DeviceCulture::named(std::string_view name) {
    if (name == "ru-RU") {
        return ruRU();
    }
    if (name == "en-US") {
        return DeviceCulture("en-US", ",", ".");
    }
    if (name == "invariant" || name.empty()) {
        return invariant();
    }
    return std::nullopt;
}

// The reference points into the Process's state, so a later setCurrent changes what its holder
// sees.
const DeviceCulture& DeviceCulture::current() {
    CultureState& state = Process::current().state<CultureState>();
    if (!state.culture) {
        state.culture = ruRU();
    }
    return *state.culture;
}

void DeviceCulture::setCurrent(const DeviceCulture& culture) {
    Process::current().state<CultureState>().culture = culture;
}

std::string DeviceCulture::formatN2(double value) const {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-∞" : "∞";
    }
    // The exact decimal expansion of the double (every double has a finite one, at most
    // 1074 decimals), so the rounding sees the true value and not a rounded print of it.
    std::vector<char> buffer(1500);
    // The largest double has 309 whole digits, which with the point and 1074 decimals fits the
    // 1500 bytes. The sign is left out here and decided after rounding.
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(value), std::chars_format::fixed, 1074);
    std::string exact(buffer.data(), printed.ptr);
    const std::size_t point = exact.find('.');
    std::string whole = exact.substr(0, point);
    std::string decimals = exact.substr(point + 1, 2);
    // The third decimal alone decides, as the expansion is exact and halves go away from zero.
    // 0.125 gives 0.13, while 1.005 is stored slightly below that value and gives 1.00.
    if (exact[point + 3] >= '5') {
        // Carry one hundredth up through the decimals and the whole part.
        std::string digits = whole + decimals;
        std::size_t at = digits.size();
        while (at > 0) {
            --at;
            if (digits[at] == '9') {
                digits[at] = '0';
            } else {
                ++digits[at];
                break;
            }
        }
        // The loop ends with a leading 0 only when each digit was a 9. 9.999 starts as "999",
        // becomes "000" and then "1000", which splits into 10 and 00.
        if (at == 0 && digits[0] == '0') {
            digits.insert(digits.begin(), '1');
        }
        whole = digits.substr(0, digits.size() - 2);
        decimals = digits.substr(digits.size() - 2);
    }
    // A negative value that rounds to zero loses its sign: -0.001 is written as zero.
    const bool zero = whole.find_first_not_of('0') == std::string::npos && decimals == "00";
    std::string out = value < 0 && !zero ? "-" : "";
    out += grouped(whole, groupSeparator_);
    out += decimalSeparator_;
    out += decimals;
    return out;
}

std::optional<double> DeviceCulture::parseNumber(std::string_view text) const {
    const std::string_view rest = TextUtil::trim(text);

    std::vector<std::string_view> groupSeparators{groupSeparator_};
    // People type an ordinary space where the formatted text has a no-break one, so ru-RU accepts
    // both, and the narrow form too.
    if (name_ == "ru-RU") {
        groupSeparators.emplace_back(" ");
        groupSeparators.emplace_back(NARROW_NO_BREAK_SPACE);
    }
    // Gives the separator's length in bytes, since the no-break spaces take several in UTF-8, or 0
    // when none stands there.
    const auto separatorAt = [&](std::size_t at) -> std::size_t {
        for (const std::string_view separator : groupSeparators) {
            if (rest.substr(at, separator.size()) == separator) {
                return separator.size();
            }
        }
        return 0;
    };

    // Rebuilt in the "C" form for from_chars: sign, digits, ".", digits, "e", exponent.
    std::string plain;
    std::size_t at = 0;
    // from_chars rejects a leading plus, so it is skipped and not copied.
    if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) {
        if (rest[at] == '-') {
            plain += '-';
        }
        ++at;
    }
    std::size_t wholeDigits = 0;
    std::size_t groupDigits = 0;
    bool sawGroup = false;
    while (at < rest.size()) {
        if (isDigit(rest[at])) {
            plain += rest[at];
            ++wholeDigits;
            ++groupDigits;
            ++at;
            continue;
        }
        const std::size_t separator = separatorAt(at);
        // The decimal separator wins if both would match here.
        if (separator == 0 || rest.substr(at, decimalSeparator_.size()) == decimalSeparator_) {
            break;
        }
        // A group separator follows one to three digits (three after an earlier one).
        if (groupDigits == 0 || groupDigits > 3 || (sawGroup && groupDigits != 3)) {
            return std::nullopt;
        }
        sawGroup = true;
        groupDigits = 0;
        at += separator;
    }
    // The last group must be complete: with "," as the group separator "1,234" is 1234 and "1,23"
    // is refused. Under ru-RU the comma is the decimal separator, so "1,234" is 1.234.
    if (sawGroup && groupDigits != 3) {
        return std::nullopt;
    }
    std::size_t decimalDigits = 0;
    if (rest.substr(at, decimalSeparator_.size()) == decimalSeparator_) {
        at += decimalSeparator_.size();
        plain += '.';
        while (at < rest.size() && isDigit(rest[at])) {
            plain += rest[at];
            ++decimalDigits;
            ++at;
        }
    }
    // Digits on one side of the separator are enough, so ",5" is 0.5 in ru-RU, but a lone sign or
    // separator is no number. The NaN and infinity texts of formatN2 are refused here as well.
    if (wholeDigits == 0 && decimalDigits == 0) {
        return std::nullopt;
    }
    if (at < rest.size() && (rest[at] == 'e' || rest[at] == 'E')) {
        plain += 'e';
        ++at;
        if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) {
            plain += rest[at];
            ++at;
        }
        std::size_t exponentDigits = 0;
        while (at < rest.size() && isDigit(rest[at])) {
            plain += rest[at];
            ++exponentDigits;
            ++at;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // Text left over after the number, such as a unit, refuses the whole input.
    if (at != rest.size()) {
        return std::nullopt;
    }
    double value = 0;
    const char* last = plain.data() + plain.size();
    const auto result = std::from_chars(plain.data(), last, value);
    // A well-formed number may still lie outside a double's range, such as 1e999, and is then
    // absent too.
    if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace inkvale
