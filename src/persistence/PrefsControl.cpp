/*
 * Keeps named settings as key-value entries in two separate stores, one for the player and one for
 * the device. Player values become text on the way in, and the typed getters parse that text on
 * the way out, with a fixed fallback for a missing entry. Player getters that take a PrefsEnum go
 * through tryGetValue, which checks the loaded flag, so setPrefsLoaded(true) has to come before
 * them; writes and text-keyed reads skip that check. Local writes go through writeLocal, which
 * logs a failed write instead of passing it on.
 */
#include "PrefsControl.h"

#include "platform/DeviceCulture.h"
#include "platform/GameError.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// Held by the current Process, so calls in one process share the flag and the fallback store. The
// flag is checked even when another player store is bound.
struct PrefsState {
    MemoryKeyValueStore ownPlayerStore;
    bool prefsLoaded = false;
};

PrefsState& state() {
    return Process::current().state<PrefsState>();
}

// The binding is looked up afresh on each call, so a change of binding takes effect at once.
// Entries are not carried over between the bound store and the process's own one.
KeyValueStore& playerStore() {
    KeyValueStore* bound = PrefsControl::PlayerStoreBinding::bound();
    return bound != nullptr ? *bound : state().ownPlayerStore;
}

KeyValueStore& localStore() {
    return PrefsControl::LocalStoreBinding::current();
}

std::string_view flagText(bool value) {
    return value ? PrefsControl::TRUE_TEXT : PrefsControl::FALSE_TEXT;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Gives a view into the caller's text, not a copy, so the result must not outlive that text. "
// True " becomes "True", and a text of blanks alone becomes empty, which parseFlag then rejects.
std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "True"/"False" in any letter case; `where` names the store and key for the failure.
bool parseFlag(std::string_view text, const std::string& where) {
    const std::string_view flag = trimmed(text);
    if (TextUtil::equalsIgnoreAsciiCase(flag, PrefsControl::TRUE_TEXT)) {
        return true;
    }
    if (TextUtil::equalsIgnoreAsciiCase(flag, PrefsControl::FALSE_TEXT)) {
        return false;
    }
    // The message quotes the text as it was before trimming, so stray blanks show up in it.
    throw GameError(where + " holds " + quoted(text) + ", which is not a flag (True or False)");
}

std::string playerWhere(std::string_view key) {
    return "Player preference " + std::string(key);
}

std::string localWhere(std::string_view key) {
    return "Local preference " + std::string(key);
}

// A local write the device store cannot keep must not stop the game: it is logged with a
// report, and the value lasts in memory where the store keeps one.
template <class Write>
void writeLocal(std::string_view key, Write write) {
    // Fetched outside the try block, so a failure to get the store itself reaches the caller; only
    // a failure of the write is logged.
    KeyValueStore& store = localStore();
    try {
        write(store);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't save the local preference " + std::string(key), failure);
    }
}

}  // namespace

bool PrefsControl::hasLocalStore() {
    return LocalStoreBinding::bound() != nullptr;
}

void PrefsControl::setPrefsLoaded(bool loaded) {
    state().prefsLoaded = loaded;
}

bool PrefsControl::prefsLoaded() {
    return state().prefsLoaded;
}

// Player preferences

void PrefsControl::savePlayerPref(PrefsEnum key, std::string_view value) {
    playerStore().setString(toString(key), value);
}

void PrefsControl::savePlayerPref(PrefsEnum key, const std::string& value) {
    savePlayerPref(key, std::string_view(value));
}

// Needed beside the string_view form: a char pointer converts to bool by a built-in conversion,
// which C++ prefers to constructing a string_view, so without this overload a literal would be
// stored as the flag True.
void PrefsControl::savePlayerPref(PrefsEnum key, const char* value) {
    if (value == nullptr) {
        savePlayerPref(key, std::nullopt);
    } else {
        savePlayerPref(key, std::string_view(value));
    }
}

void PrefsControl::savePlayerPref(PrefsEnum key, std::nullopt_t /*value*/) {
    // A null value reads exactly as a missing one, so the entry simply goes.
    playerStore().deleteKey(toString(key));
}

void PrefsControl::savePlayerPref(PrefsEnum key, std::int32_t value) {
    savePlayerPref(key, std::string_view(std::to_string(value)));
}

void PrefsControl::savePlayerPref(PrefsEnum key, float value) {
    // Two decimals are kept, so 0.456 is stored as "0.46", or "0,46" in ru-RU, and reads back as
    // 0.46.
    savePlayerPref(key, std::string_view(DeviceCulture::current().formatN2(value)));
}

void PrefsControl::savePlayerPref(PrefsEnum key, bool value) {
    savePlayerPref(key, flagText(value));
}

void PrefsControl::savePlayerPref(std::string_view key, bool value) {
    // Text keys and PrefsEnum keys share one key space: a text equal to a member's name reaches
    // that member's entry.
    playerStore().setString(key, flagText(value));
}

std::optional<std::string> PrefsControl::tryGetValue(PrefsEnum key) {
    if (!prefsLoaded()) {
        // Checked before the store is touched, so a read that comes too early is reported and not
        // taken for a missing value.
        SimpleLogger::CriticalError(
            "Attempt to receive user pref " + std::string(toString(key)) + " before loading!",
            SimpleLogger::CRITICAL_TEXT);
    }
    return tryGetValue(toString(key));
}

std::optional<std::string> PrefsControl::tryGetValue(std::string_view key) {
    const KeyValueStore& store = playerStore();
    // Asked first because the fallback passed to getString could not be told from a stored empty
    // text.
    if (!store.hasKey(key)) {
        return std::nullopt;
    }
    return store.getString(key, "");
}

std::optional<std::string> PrefsControl::playerPrefText(std::string_view key) {
    return tryGetValue(key);
}

std::string PrefsControl::getPlayerPrefString(PrefsEnum key) {
    std::optional<std::string> value = tryGetValue(key);
    // A stored "false" and a missing entry look the same to the caller.
    return value ? std::move(*value) : std::string(NOT_SET);
}

std::int32_t PrefsControl::getPlayerPrefInt(PrefsEnum key) {
    const std::optional<std::string> value = tryGetValue(key);
    if (!value) {
        return 0;
    }
    if (const std::optional<std::int32_t> number = TextUtil::parseInt32(*value)) {
        return *number;
    }
    // A text that does not parse raises instead of giving 0, so a damaged number is not taken for
    // a missing one.
    throw GameError(playerWhere(toString(key)) + " holds " + quoted(*value) +
                    ", which is not an integer");
}

float PrefsControl::getPlayerPrefFloat(PrefsEnum key) {
    const std::optional<std::string> value = tryGetValue(key);
    if (!value) {
        return 0;
    }
    // The device's own form first; then the other forms the game writes, so a save made
    // under another locale still loads ("0,30" on an invariant device, "0.30" in ru-RU).
    const DeviceCulture& culture = DeviceCulture::current();
    // The first form that accepts the text wins, so this order decides the value when more than
    // one form can read it.
    for (const DeviceCulture& form : {culture, DeviceCulture::invariant(), DeviceCulture::ruRU()}) {
        if (const std::optional<double> number = form.parseNumber(*value)) {
            return static_cast<float>(*number);
        }
    }
    throw GameError(playerWhere(toString(key)) + " holds " + quoted(*value) +
                    ", which is not a number in the " + culture.name() +
                    ", invariant or ru-RU form");
}

bool PrefsControl::getPlayerPrefBool(PrefsEnum key) {
    const std::optional<std::string> value = tryGetValue(key);
    return value ? parseFlag(*value, playerWhere(toString(key))) : false;
}

bool PrefsControl::getPlayerPrefBool(std::string_view key) {
    const std::optional<std::string> value = tryGetValue(key);
    return value ? parseFlag(*value, playerWhere(key)) : false;
}

void PrefsControl::clearPrefs() {
    // The loaded flag keeps its value, so after a finished load reads are still let through and
    // give their fallbacks.
    playerStore().deleteAll();
}

// Local preferences

void PrefsControl::saveLocalPlayerPref(PrefsEnum key, std::string_view value) {
    const std::string_view name = toString(key);
    // The lambda captures by reference, which works because writeLocal runs it before returning.
    writeLocal(name, [&](KeyValueStore& store) { store.setString(name, value); });
}

void PrefsControl::saveLocalPlayerPref(PrefsEnum key, const std::string& value) {
    saveLocalPlayerPref(key, std::string_view(value));
}

void PrefsControl::saveLocalPlayerPref(PrefsEnum key, const char* value) {
    // Null is written as an empty text here, whereas the player form removes the entry.
    saveLocalPlayerPref(key, value != nullptr ? std::string_view(value) : std::string_view());
}

void PrefsControl::saveLocalPlayerPref(PrefsEnum key, bool value) {
    saveLocalPlayerPrefBool(toString(key), value);
}

void PrefsControl::saveLocalPlayerPref(PrefsEnum key, float value) {
    const std::string_view name = toString(key);
    writeLocal(name, [&](KeyValueStore& store) { store.setFloat(name, value); });
}

void PrefsControl::saveLocalPlayerPref(PrefsEnum key, std::int32_t value) {
    const std::string_view name = toString(key);
    writeLocal(name, [&](KeyValueStore& store) { store.setInt(name, value); });
}

std::string PrefsControl::getLocalPlayerPrefString(PrefsEnum key) {
    return localStore().getString(toString(key), NOT_SET);
}

bool PrefsControl::getLocalPlayerPrefBool(PrefsEnum key) {
    return getLocalPlayerPrefBool(toString(key));
}

float PrefsControl::getLocalPlayerPrefFloat(PrefsEnum key) {
    return localStore().getFloat(toString(key), -1.0F);
}

void PrefsControl::saveLocalPlayerPrefBool(std::string_view key, bool value) {
    writeLocal(key, [&](KeyValueStore& store) { store.setString(key, flagText(value)); });
}

std::int32_t PrefsControl::getLocalPlayerPrefInt(std::string_view key) {
    return localStore().getInt(key, 0);
}

bool PrefsControl::getLocalPlayerPrefBool(std::string_view key) {
    // parseFlag ignores letter case and so accepts the fallback "false" itself, which is why an
    // absent key needs no check of its own.
    return parseFlag(localStore().getString(key, NOT_SET), localWhere(key));
}

void PrefsControl::deleteLocalPlayerPref(std::string_view key) {
    writeLocal(key, [&](KeyValueStore& store) { store.deleteKey(key); });
}

}  // namespace inkvale
