/*
 * Guards the JSON parser with a single pass over the raw bytes that counts size, open containers
 * and keys. Only text that passes this scan reaches the parser, and either kind of refusal leaves
 * parse as a GameError that starts with the caller's name for the source. The same cutting helper
 * keeps parser messages and quoted values short.
 */
#include "BoundedJson.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// How much of the parser's own message an error keeps.
constexpr std::size_t MAX_PARSER_MESSAGE = 200;

// The text cut to at most `maxChars` bytes without splitting a UTF-8 character.
std::string cutText(const std::string& text, std::size_t maxChars) {
    if (text.size() <= maxChars) {
        return text;
    }
    std::size_t end = maxChars;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. With a one-byte letter, then a two-byte one, and maxChars 2, the cut lands
    // inside the second letter and moves back to 1. The three dots come on top of maxChars.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return text.substr(0, end) + "...";
}

}  // namespace

std::string BoundedJson::boundsProblem(std::string_view text, const JsonBounds& bounds) {
    if (text.size() > bounds.maxBytes) {
        return std::to_string(text.size()) + " bytes, over the bound of " +
               std::to_string(bounds.maxBytes);
    }
    // One entry per open container: whether it is an object, and how many keys it has so
    // far (a ':' outside strings ends one key of the innermost object).
    struct Open {
        bool object = false;
        std::size_t keys = 0;
    };
    // The bracket that exceeds maxDepth ends the scan, so this stack stays small however long the
    // text is.
    std::vector<Open> open;
    bool inString = false;
    bool escaped = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Brackets and colons inside a string are plain text. The escaped flag covers exactly one
        // byte after a backslash, so \" does not end the string while the last quote of "\\" does.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                open.push_back(Open{c == '{', 0});
                if (open.size() > static_cast<std::size_t>(bounds.maxDepth)) {
                    return "nested deeper than " + std::to_string(bounds.maxDepth) + " at byte " +
                           std::to_string(at);
                }
                break;
            case '}':
            case ']':
                // Bracket kinds are not matched here, and a surplus closing one is ignored:
                // malformed text is left for the parser to reject.
                if (!open.empty()) {
                    open.pop_back();
                }
                break;
            case ':':
                // Repeated keys count each time. In {"a":{"b":1},"c":2} the outer object reaches 2
                // and the inner one 1.
                if (!open.empty() && open.back().object &&
                    ++open.back().keys > bounds.maxKeysPerObject) {
                    return "an object with more than " + std::to_string(bounds.maxKeysPerObject) +
                           " keys at byte " + std::to_string(at);
                }
                break;
            default:
                break;
        }
    }
    return {};
}

nlohmann::json BoundedJson::parse(std::string_view text, const JsonBounds& bounds,
                                  std::string_view what) {
    const std::string problem = boundsProblem(text, bounds);
    if (!problem.empty()) {
        throw GameError(std::string(what) + ": " + problem);
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& failure) {
        // The parser's message quotes the token it stopped at, which may be huge.
        throw GameError(std::string(what) +
                        ": not JSON: " + cutText(failure.what(), MAX_PARSER_MESSAGE));
    }
}

std::string BoundedJson::shortText(const nlohmann::json& value, std::size_t maxChars) {
    if (value.is_object()) {
        return "an object of " + std::to_string(value.size()) +
               (value.size() == 1 ? " member" : " members");
    }
    if (value.is_array()) {
        return "an array of " + std::to_string(value.size()) +
               (value.size() == 1 ? " item" : " items");
    }
    // The replace handler substitutes invalid UTF-8; the default one would throw while an error
    // message is being built.
    return cutText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), maxChars);
}

}  // namespace inkvale
