#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PrefsEnum.h"
#include "platform/Binding.h"

namespace inkvale {

class KeyValueStore;

// The one place the game reads and writes its small named settings and flags. Two stores:
//
// - The player preferences: texts that belong to the player's progress. Filled from the
//   save when the game loads and copied into the save record at every save; changing one
//   writes nothing to disk by itself. Unless app/ binds another store, they live in an
//   in-memory map of the current Process, created empty and never discarded.
// - The local preferences: typed values written at once to the device's key-value store
//   (bound by app/ with a LocalStoreBinding, a memory store in tests). They belong to the
//   installation and survive a change of account or a replaced save.
//
// Player preference values are all texts: an integer as decimal digits, a float as "{0:N2}"
// in the device's culture ("0,30" in ru-RU), a flag as "True"/"False". The text "false"
// stands for a text that was never set: callers test for it.
class PrefsControl {
public:
    PrefsControl() = delete;

    // Text of a flag as stored.
    static constexpr std::string_view TRUE_TEXT = "True";
    static constexpr std::string_view FALSE_TEXT = "False";
    // The text read for a text preference that was never set.
    static constexpr std::string_view NOT_SET = "false";

    // The two roles a KeyValueStore is bound in, and their bindings. A store is observed,
    // not owned: its binding ends before it does. With no player store bound, the player
    // preferences live in the process's own in-memory map.
    struct PlayerStore {};
    struct LocalStore {};
    using PlayerStoreBinding = Binding<KeyValueStore, PlayerStore>;
    using LocalStoreBinding = Binding<KeyValueStore, LocalStore>;
    [[nodiscard]] static bool hasLocalStore();

    // The loading guard: true once the player preferences of the current save are filled
    // in. The save loader sets it after filling them and clears it when a new load begins.
    static void setPrefsLoaded(bool loaded);
    [[nodiscard]] static bool prefsLoaded();

    // Player preferences. Writes replace any earlier value and have no loading guard. A
    // null text (std::nullopt or a null pointer) reads back as a missing value.
    static void savePlayerPref(PrefsEnum key, std::string_view value);
    static void savePlayerPref(PrefsEnum key, const std::string& value);
    static void savePlayerPref(PrefsEnum key, const char* value);
    static void savePlayerPref(PrefsEnum key, std::nullopt_t value);
    static void savePlayerPref(PrefsEnum key, std::int32_t value);
    static void savePlayerPref(PrefsEnum key, float value);
    static void savePlayerPref(PrefsEnum key, bool value);
    // A flag under any text; scenario passes use the scenario's display name.
    static void savePlayerPref(std::string_view key, bool value);

    // Reads by key. Before the save is loaded each of them reports the critical error
    // "Attempt to receive user pref KEY before loading!" and raises. A missing value gives
    // "false", 0, 0 and false; a stored text of another form raises a GameError naming the
    // key and the text.
    [[nodiscard]] static std::string getPlayerPrefString(PrefsEnum key);
    [[nodiscard]] static std::int32_t getPlayerPrefInt(PrefsEnum key);
    // Read in the device's culture; the invariant ("0.30") and ru-RU ("0,30") forms are
    // read too, so a save written under another locale still loads.
    [[nodiscard]] static float getPlayerPrefFloat(PrefsEnum key);
    // "True"/"False" in any letter case.
    [[nodiscard]] static bool getPlayerPrefBool(PrefsEnum key);
    // The flag under any text, without the loading guard.
    [[nodiscard]] static bool getPlayerPrefBool(std::string_view key);

    // The stored text under any key, without the guard or any conversion: what the save
    // record copies. Absent for a missing or null value.
    [[nodiscard]] static std::optional<std::string> playerPrefText(std::string_view key);

    // Empties the player preferences.
    static void clearPrefs();

    // Local preferences: each call goes straight to the device store. A write the store
    // cannot keep is logged as an error with report; the game goes on.
    static void saveLocalPlayerPref(PrefsEnum key, std::string_view value);
    static void saveLocalPlayerPref(PrefsEnum key, const std::string& value);
    static void saveLocalPlayerPref(PrefsEnum key, const char* value);
    // Stored as the text "True"/"False", not as an integer.
    static void saveLocalPlayerPref(PrefsEnum key, bool value);
    static void saveLocalPlayerPref(PrefsEnum key, float value);
    static void saveLocalPlayerPref(PrefsEnum key, std::int32_t value);

    // "false" when absent.
    [[nodiscard]] static std::string getLocalPlayerPrefString(PrefsEnum key);
    // False when absent; a text that is no flag raises a GameError.
    [[nodiscard]] static bool getLocalPlayerPrefBool(PrefsEnum key);
    // -1 when absent.
    [[nodiscard]] static float getLocalPlayerPrefFloat(PrefsEnum key);

    // The text-keyed forms, called with a PrefsEnum member's name or an ad placement's name.
    static void saveLocalPlayerPrefBool(std::string_view key, bool value);
    // 0 when absent.
    [[nodiscard]] static std::int32_t getLocalPlayerPrefInt(std::string_view key);
    [[nodiscard]] static bool getLocalPlayerPrefBool(std::string_view key);
    // Removes the value (the per-campaign placement flags are dropped this way).
    static void deleteLocalPlayerPref(std::string_view key);

private:
    static std::optional<std::string> tryGetValue(PrefsEnum key);
    static std::optional<std::string> tryGetValue(std::string_view key);
};

}  // namespace inkvale
