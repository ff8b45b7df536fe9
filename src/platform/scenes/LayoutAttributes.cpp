/*
 * Reads typed values from the attributes of a layout node. An absent attribute gives an empty
 * optional, so the caller picks the default, while one that is present but malformed is reported
 * through the reader with the node, the attribute and the expected form. Most getters fetch the
 * raw string with text, parse it and end in badValue; positive and alignment build on integer and
 * keyword. Numbers in pairs and paddings go through the same parseFloat as single ones.
 */
#include "platform/scenes/LayoutAttributes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/TextUtil.h"
#include "platform/scenes/LayoutXmlReader.h"

namespace inkvale {
namespace {

// In the order of the Alignment enumeration, so an index is the value.
constexpr std::string_view ALIGNMENT_NAMES[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                "middleLeft", "middleCenter", "middleRight",
                                                "lowerLeft",  "lowerCenter",  "lowerRight"};

}  // namespace

// Names must match exactly, including letter case. The first unknown attribute is the one
// reported.
void LayoutAttributes::checkAllowed(const pugi::xml_node& node, Names allowed) const {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            reader_.fail(node,
                         "unknown attribute '" + std::string(name) + "' on <" + node.name() + ">");
        }
    }
}

bool LayoutAttributes::has(const pugi::xml_node& node, const char* name) {
    return static_cast<bool>(node.attribute(name));
}

// An attribute written as "" is present and gives an empty string, not an empty optional, so the
// typed getters go on to parse it.
std::optional<std::string> LayoutAttributes::text(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return std::nullopt;
    }
    return std::string(attribute.value());
}

std::string LayoutAttributes::required(const pugi::xml_node& node, const char* name) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        reader_.fail(node, "<" + std::string(node.name()) + "> needs the attribute '" + name + "'");
    }
    std::string value = attribute.value();
    // Trimming serves only this test, so a value of nothing but blanks is refused while any other
    // is returned as written, with its surrounding blanks.
    if (TextUtil::trim(value).empty()) {
        reader_.fail(node, "attribute '" + std::string(name) + "' of <" + node.name() +
                               "> must not be empty");
    }
    return value;
}

void LayoutAttributes::badValue(const pugi::xml_node& node, const char* name,
                                std::string_view expected) const {
    reader_.fail(node, "attribute '" + std::string(name) + "' of <" + node.name() + ">: '" +
                           node.attribute(name).value() + "' is not " + std::string(expected));
}

// Only the exact words count; "True", "1" or " true" are refused.
std::optional<bool> LayoutAttributes::boolean(const pugi::xml_node& node, const char* name) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    if (*value == "true") {
        return true;
    }
    if (*value == "false") {
        return false;
    }
    badValue(node, name, "true or false");
}

std::optional<float> LayoutAttributes::number(const pugi::xml_node& node, const char* name) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    const auto parsed = parseFloat(*value);
    if (!parsed) {
        badValue(node, name, "a number");
    }
    return parsed;
}

std::optional<int> LayoutAttributes::integer(const pugi::xml_node& node, const char* name) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    const auto parsed = TextUtil::parseInt32(*value);
    if (!parsed) {
        badValue(node, name, "an integer");
    }
    return *parsed;
}

// An absent attribute passes through as empty and is not an error; 0 and below are refused.
std::optional<int> LayoutAttributes::positive(const pugi::xml_node& node, const char* name) const {
    const auto value = integer(node, name);
    if (value && *value < 1) {
        badValue(node, name, "a positive integer");
    }
    return value;
}

std::optional<Vec2> LayoutAttributes::pair(const pugi::xml_node& node, const char* name) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    const auto parts = TextUtil::split(*value, ',');
    // "10,-4" gives Vec2{10, -4}. A wrong count, as in "10" or "1,2,3", and a part that is no
    // number both fall through to the same error.
    if (parts.size() == 2) {
        const auto x = parseFloat(parts[0]);
        const auto y = parseFloat(parts[1]);
        if (x && y) {
            return Vec2{*x, *y};
        }
    }
    badValue(node, name, "a pair of numbers \"x,y\"");
}

std::optional<Padding> LayoutAttributes::padding(const pugi::xml_node& node,
                                                 const char* name) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    constexpr std::string_view expected = "one number or four \"left,right,top,bottom\"";
    std::vector<float> numbers;
    for (const std::string_view part : TextUtil::split(*value, ',')) {
        const auto parsed = parseFloat(part);
        if (!parsed) {
            badValue(node, name, expected);
        }
        numbers.push_back(*parsed);
    }
    // A single number applies to all four sides: "8" means 8 everywhere, while "8,8,4,2" gives
    // left 8, right 8, top 4 and bottom 2. Two or three numbers are refused.
    if (numbers.size() == 1) {
        return Padding{numbers[0], numbers[0], numbers[0], numbers[0]};
    }
    if (numbers.size() == 4) {
        return Padding{numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    badValue(node, name, expected);
}

std::optional<Color> LayoutAttributes::color(const pugi::xml_node& node, const char* name) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    const std::optional<Color> parsed = Color::fromHex(*value);
    if (!parsed) {
        badValue(node, name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return parsed;
}

// Returns the position in choices, not the word, so callers that turn it into an enumeration value
// depend on the order of their list.
std::optional<std::size_t> LayoutAttributes::keyword(const pugi::xml_node& node, const char* name,
                                                     Names choices) const {
    const auto value = text(node, name);
    if (!value) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == *value) {
            return i;
        }
    }
    // Reached only when nothing matched; the choices are joined with commas so the error shows
    // what would be accepted.
    std::string list;
    for (const std::string_view choice : choices) {
        list += list.empty() ? "" : ", ";
        list += choice;
    }
    badValue(node, name, "one of " + list);
}

std::optional<Alignment> LayoutAttributes::alignment(const pugi::xml_node& node,
                                                     const char* name) const {
    const auto value = text(node, name);
    // A short form that is not in the name table, so it has to be caught before keyword, which
    // would refuse it.
    if (value && *value == "center") {
        return Alignment::MiddleCenter;
    }
    const auto index = keyword(node, name, ALIGNMENT_NAMES);
    if (!index) {
        return std::nullopt;
    }
    // The cast relies on the table order: "middleRight" is at index 5 and becomes the Alignment
    // with value 5.
    return static_cast<Alignment>(*index);
}

// Gives an empty optional for anything that is not entirely one finite number, and leaves the
// error to the caller, which knows the attribute.
std::optional<float> LayoutAttributes::parseFloat(std::string_view text) {
    const std::string_view trimmed = TextUtil::trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // from_chars refuses a leading '+'; layout authors may write one.
    const std::string_view digits = trimmed[0] == '+' ? trimmed.substr(1) : trimmed;
    float value = 0.0F;
    // The fixed format takes no exponent: for "1e3" parsing stops at the 'e', and the end check
    // below refuses the rest.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::fixed);
    // Three separate refusals: no number or one out of range for float, leftover characters as in
    // "1.5px", and "inf" or "nan", which from_chars itself accepts.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace inkvale
