#pragma once

#include <span>
#include <string_view>

#include "PrefsEnum.h"

namespace inkvale {

// Where a preference lives.
enum class PrefsStore {
    // The player preferences, saved inside the save file (UserPrefsData).
    PLAYER,
    // The player preferences, but not part of the save record: lasts until the process ends.
    PLAYER_NOT_SAVED,
    // The device's key-value store, written at once; belongs to the installation.
    LOCAL,
    // No operation reads or writes the key.
    UNUSED,
};

// The kind of value a preference holds.
enum class PrefsValueType { FLOAT, INTEGER, FLAG, TEXT, NONE };

// What the save of a first start holds for a key.
enum class PrefsFirstStart {
    // Nothing: the key reads as its kind's empty value (false, 0, "false").
    ABSENT,
    // The text in `firstStartValue`, written in the key's kind.
    VALUE,
    // The running app's version text.
    RUNNING_APP_VERSION,
    // A new random GUID in its 36-character hyphenated form.
    NEW_GUID,
};

// One row of the preference table: a key with its store, kind and first-start value.
struct PrefsKeyInfo {
    PrefsEnum key;
    PrefsStore store;
    PrefsValueType type;
    PrefsFirstStart firstStart;
    // For PrefsFirstStart::VALUE, the value in invariant form: "0.3", "45", "True", "Inkvale".
    std::string_view firstStartValue;

    // The row of a key.
    static const PrefsKeyInfo& of(PrefsEnum key);
    // Every row in key order.
    static std::span<const PrefsKeyInfo> all();
};

}  // namespace inkvale
