#pragma once

#include <string_view>

#include "QuestCollection.h"

namespace inkvale {

// Reads the text of a quest file into its file model. Child elements may come in any
// order; unknown elements and attributes are ignored, so authors' notes do not break a
// file. Every record keeps the line it came from.
class QuestFileReader {
public:
    // Fails with a QuestFileError for malformed XML, a root other than "quests", or an
    // integer attribute or element that does not hold a decimal 32-bit integer.
    static QuestCollection read(std::string_view text);
};

}  // namespace inkvale
