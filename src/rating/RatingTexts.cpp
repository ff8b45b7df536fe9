/*
 * Copies byte by byte, which suits UTF-8 because the byte of '<' never occurs inside a longer
 * character.
 */
#include "rating/RatingTexts.h"

namespace inkvale {

std::string RatingTexts::plain(std::string_view fromServer) {
    std::string shown;
    shown.reserve(fromServer.size());
    for (const char c : fromServer) {
        if (c == '<') {
            shown += "\u2039";
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace inkvale
