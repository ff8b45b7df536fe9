#pragma once

#include <string>
#include <string_view>

#include "persistence/GameDataFrom213.h"
#include "platform/BoundedJson.h"

namespace inkvale {

// The one byte form of the save record, for the local file and the cloud copy alike: JSON,
// each object with its record type under "$type" and its members by name in the record's
// order; absent members are null and empty arrays stay empty arrays.
//
// Reading goes by member name: a member that is not there reads as absent (or 0, false),
// members the game does not know are skipped, so a save written by a later version still
// loads. A member of the wrong kind, a number out of its type's range or an object of
// another record type is damage, and reading fails.
class SaveRecordJson {
public:
    SaveRecordJson() = delete;

    static constexpr std::string_view TYPE_KEY = "$type";
    // Far above any save the game writes, far below what a damaged file could cost; the
    // file's read and the parse share it, so a save the file read accepts also parses.
    static constexpr std::size_t MAX_BYTES = std::size_t{8} * 1024 * 1024;
    static constexpr JsonBounds BOUNDS{MAX_BYTES, JsonBounds{}.maxDepth,
                                       JsonBounds{}.maxKeysPerObject};

    [[nodiscard]] static std::string write(const GameDataFrom213& data);

    // GameError naming `what` (the file or the cloud copy), the member's path in the record
    // ("scenarios[0].quests[2].attempts") and what was found there; over the bounds or not
    // JSON as BoundedJson says.
    [[nodiscard]] static GameDataFrom213 read(std::string_view bytes, std::string_view what,
                                              const JsonBounds& bounds = BOUNDS);
};

}  // namespace inkvale
