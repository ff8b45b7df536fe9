#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace inkvale {

// How much JSON the game accepts from one file or one answer. Deeply nested input
// overflows the stack of anything that walks it recursively (a copy, a dump into an error
// message), and one object with millions of keys makes building it slow; both come only
// from damaged or hostile data, so they are refused before parsing.
struct JsonBounds {
    std::size_t maxBytes = std::size_t{1024} * 1024;
    int maxDepth = 64;
    std::size_t maxKeysPerObject = 10000;
};

// The one way the game parses JSON it reads, from its data folder or the network.
class BoundedJson {
public:
    // The parsed document. GameError naming `what` (the file or the request) and what was
    // wrong: over the size bound, nested deeper than the depth bound at a byte offset, an
    // object with more keys than the bound at a byte offset, or not JSON (with the
    // parser's position). Nothing over a bound is parsed.
    static nlohmann::json parse(std::string_view text, const JsonBounds& bounds,
                                std::string_view what);

    // Checks the bounds without parsing: empty when the text keeps them, else the reason
    // (without `what`). Linear in the text and needs no stack.
    static std::string boundsProblem(std::string_view text, const JsonBounds& bounds);

    // A value as an error message may quote it: scalars as JSON cut to `maxChars` bytes
    // (at a whole UTF-8 character, "..." added), objects and arrays only as their kind and
    // size ("an object of 3 members"), so quoting never walks a nested value.
    static std::string shortText(const nlohmann::json& value, std::size_t maxChars = 60);
};

}  // namespace inkvale
