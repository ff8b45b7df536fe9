#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/elements/Alignment.h"
#include "platform/elements/Padding.h"
#include "platform/elements/Vec2.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace inkvale {

class LayoutXmlReader;

// Reads the attributes of layout file elements as typed values. A getter returns nothing
// when the attribute is absent, the value when it parses, and otherwise fails through the
// file's reader with "FILE:LINE: attribute 'NAME' of <TAG>: 'VALUE' is not ...", so every
// fault names the attribute and the value as written. The value kinds are those of
// docs/layout-format.md.
class LayoutAttributes {
public:
    using Names = std::span<const std::string_view>;

    // Observes the reader, which must outlive this.
    explicit LayoutAttributes(const LayoutXmlReader& reader) : reader_(reader) {}

    [[nodiscard]] const LayoutXmlReader& reader() const { return reader_; }

    // Fails with "unknown attribute 'NAME' on <TAG>" for the first attribute not in
    // `allowed`.
    void checkAllowed(const pugi::xml_node& node, Names allowed) const;

    [[nodiscard]] static bool has(const pugi::xml_node& node, const char* name);
    // The value as written, or nothing when absent.
    [[nodiscard]] static std::optional<std::string> text(const pugi::xml_node& node,
                                                         const char* name);
    // The value as written; fails when absent or only white space.
    [[nodiscard]] std::string required(const pugi::xml_node& node, const char* name) const;

    // Fails with "attribute 'NAME' of <TAG>: 'VALUE' is not EXPECTED".
    [[noreturn]] void badValue(const pugi::xml_node& node, const char* name,
                               std::string_view expected) const;

    [[nodiscard]] std::optional<bool> boolean(const pugi::xml_node& node, const char* name) const;
    [[nodiscard]] std::optional<float> number(const pugi::xml_node& node, const char* name) const;
    [[nodiscard]] std::optional<int> integer(const pugi::xml_node& node, const char* name) const;
    // An integer of at least 1.
    [[nodiscard]] std::optional<int> positive(const pugi::xml_node& node, const char* name) const;
    // Two numbers "x,y".
    [[nodiscard]] std::optional<Vec2> pair(const pugi::xml_node& node, const char* name) const;
    // One number for all four sides, or "left,right,top,bottom".
    [[nodiscard]] std::optional<Padding> padding(const pugi::xml_node& node,
                                                 const char* name) const;
    // "#RRGGBB" or "#RRGGBBAA".
    [[nodiscard]] std::optional<Color> color(const pugi::xml_node& node, const char* name) const;
    // The index of the value among `choices`; a failure lists them.
    [[nodiscard]] std::optional<std::size_t> keyword(const pugi::xml_node& node, const char* name,
                                                     Names choices) const;
    // One of the nine alignment names, or "center" for the middle.
    [[nodiscard]] std::optional<Alignment> alignment(const pugi::xml_node& node,
                                                     const char* name) const;

    // A decimal number with an optional sign and white space around it; nothing for any
    // other text, and for values too large to be finite. Behaviour settings use it too.
    [[nodiscard]] static std::optional<float> parseFloat(std::string_view text);

private:
    const LayoutXmlReader& reader_;
};

}  // namespace inkvale
