/*
 * Keeps key-value pairs in memory and writes the whole set to a JSON file when they change.
 * Getters answer from values_; setters change values_ first and then call persist. load runs once,
 * from the constructor, takes the values from the main file or else its backup, and gathers what
 * went wrong into a single report. A damaged file that load cannot move away is noted in
 * inTheWay_, and persist has clearTheWay deal with that list before it writes. toText and fromText
 * are the two directions of the file's form and must change together.
 */
#include "FileKeyValueStore.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "DataFolder.h"
#include "GameError.h"

namespace inkvale {

namespace {

// fromText accepts this number alone, so after a change here load would treat the files already
// written as unreadable and set them aside.
constexpr int FORMAT = 1;
// These kind names stand in the stored files: renaming one turns each value saved under it into a
// bad key.
constexpr const char* TEXT = "text";
constexpr const char* INT = "int";
constexpr const char* FLOAT = "float";
// How many bad keys one report names; the rest are counted.
constexpr std::size_t MAX_NAMED_BAD_KEYS = 3;
// How much of a reason a report quotes: a parser's message may carry a long piece of the text.
constexpr std::size_t MAX_REASON_CHARS = 300;

std::string floatText(float value) {
    // Shortest text that reads back as the same float, in the "C" form.
    char buffer[64];
    // The shortest form of a float has at most nine digits besides sign, point and exponent, so it
    // fits the buffer and result.ec need not be asked. 0.3f gives "0.3".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> parseExactly(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be the number. "12x" stops at the x, " 5" and "+5" do not start as
    // from_chars wants, and "2147483648" is out of range for a 32-bit integer; each is refused.
    if (result.ec != std::errc() || result.ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A text from the file as a message quotes it: in JSON quotes, cut short.
std::string quoted(const std::string& text) {
    return BoundedJson::shortText(nlohmann::json(text));
}

// The reason cut to MAX_REASON_CHARS bytes without splitting a UTF-8 character.
std::string shortReason(std::string reason) {
    if (reason.size() <= MAX_REASON_CHARS) {
        return reason;
    }
    std::size_t end = MAX_REASON_CHARS;
    // Bytes of the form 10xxxxxx continue a character. reason[end] is the first byte to be cut, so
    // while it is such a byte the cut moves back. With a two-byte character at 299 and 300, end
    // goes from 300 to 299 and the character is left out whole.
    while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    reason.resize(end);
    return reason + "...";
}

// The value of one entry, or a description of what is wrong with it (naming the key).
std::variant<KeyValueStore::Value, std::string> valueOf(const std::string& key,
                                                        const nlohmann::json& entry) {
    const std::string where = "key " + quoted(key);
    // The order matters: begin() may be read only once the entry is known to be an object with one
    // member. Numbers are stored as texts too, so {"int": "5"} passes and {"int": 5} does not.
    if (!entry.is_object() || entry.size() != 1 || !entry.begin().value().is_string()) {
        return where + " holds " + BoundedJson::shortText(entry) +
               ", not one of {\"text\"|\"int\"|\"float\": \"...\"}";
    }
    const std::string& kind = entry.begin().key();
    const std::string& text = entry.begin().value().get_ref<const std::string&>();
    if (kind == TEXT) {
        return KeyValueStore::Value(text);
    }
    if (kind == INT) {
        if (const auto value = parseExactly<std::int32_t>(text)) {
            return KeyValueStore::Value(*value);
        }
        return where + " holds the integer " + quoted(text) +
               ", which is not a decimal 32-bit integer";
    }
    if (kind == FLOAT) {
        if (const auto value = parseExactly<float>(text)) {
            return KeyValueStore::Value(*value);
        }
        return where + " holds the float " + quoted(text) + ", which is not a number";
    }
    return where + " holds a value of the unknown kind " + quoted(kind);
}

std::string keysText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " key" : " keys");
}

// "2 bad keys, dropped (5 other keys kept): key "A" holds ...; key "B" holds ..."
std::string badKeysText(const FileKeyValueStore::Contents& contents) {
    // With 5 bad keys and 12 good ones the text is "5 keys with a bad value, dropped (12 keys
    // kept): ", then the first three descriptions and "; and 2 more".
    std::string text = keysText(contents.badKeys.size()) + " with a bad value, dropped (" +
                       keysText(contents.entries.size()) + " kept): ";
    for (std::size_t i = 0; i < contents.badKeys.size() && i < MAX_NAMED_BAD_KEYS; ++i) {
        text += (i > 0 ? "; " : "") + contents.badKeys[i];
    }
    if (contents.badKeys.size() > MAX_NAMED_BAD_KEYS) {
        text += "; and " + std::to_string(contents.badKeys.size() - MAX_NAMED_BAD_KEYS) + " more";
    }
    return text;
}

}  // namespace

// What reading one of the two files found: nothing, its contents, or why it is unreadable.
struct FileKeyValueStore::Found {
    // True for an unreadable file as well. Without contents, this flag alone tells an unreadable
    // file, whose reason is in problem, from a missing one.
    bool exists = false;
    std::optional<Contents> contents;
    std::string problem;

    // Something is there that was not read whole.
    [[nodiscard]] bool damaged() const {
        // A missing file is not damaged, as there is nothing to set aside.
        return exists && (!contents || !contents->badKeys.empty());
    }
};

std::string FileKeyValueStore::toText(const MemoryKeyValueStore::Entries& entries) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            values[key] = {{TEXT, *text}};
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            values[key] = {{INT, std::to_string(*number)}};
        } else {
            // Whatever is neither text nor integer is taken to be a float: std::get throws for
            // another type, so a new kind of value needs its own branch here and in valueOf.
            values[key] = {{FLOAT, floatText(std::get<float>(value))}};
        }
    }
    const nlohmann::json document = {{"format", FORMAT}, {"values", values}};
    // A text that is no UTF-8 is written with U+FFFD for its bad bytes: refusing it would make
    // every later write fail while it stays in memory.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

FileKeyValueStore::Contents FileKeyValueStore::fromText(std::string_view text,
                                                        std::string_view what) {
    const nlohmann::json document = BoundedJson::parse(text, BOUNDS, what);
    // The contains checks must come first, because operator[] on a const document requires the key
    // to exist.
    if (!document.is_object() || !document.contains("format") || document["format"] != FORMAT ||
        !document.contains("values") || !document["values"].is_object()) {
        throw GameError(std::string(what) + ": not a preferences file of format " +
                        std::to_string(FORMAT) + " (an object with \"format\" and \"values\")");
    }
    Contents contents;
    for (const auto& [key, entry] : document["values"].items()) {
        auto value = valueOf(key, entry);
        if (auto* good = std::get_if<Value>(&value)) {
            contents.entries.emplace(key, std::move(*good));
        } else {
            contents.badKeys.push_back(std::move(std::get<std::string>(value)));
        }
    }
    return contents;
}

FileKeyValueStore::FileKeyValueStore(DataFolder& folder, std::string fileName,
                                     ProblemHandler onProblem)
    : folder_(folder), fileName_(std::move(fileName)), onProblem_(std::move(onProblem)) {
    // The handler may be called from here, before the constructor has returned, so it must not use
    // the store.
    load();
}

void FileKeyValueStore::report(const std::string& problem) const {
    if (onProblem_) {
        onProblem_(problem);
    }
}

FileKeyValueStore::Found FileKeyValueStore::readOne(const std::string& name) const {
    Found found;
    DataFolder::Read read = folder_.readFile(name, BOUNDS.maxBytes);
    if (read.outcome == DataFolder::Read::Outcome::MISSING) {
        return found;
    }
    // Set for any outcome but MISSING, so a file that is too large or cannot be opened counts as
    // present and gets set aside, not overwritten.
    found.exists = true;
    if (read.outcome != DataFolder::Read::Outcome::READ) {
        found.problem = shortReason(std::move(read.problem));
        return found;
    }
    try {
        found.contents = fromText(read.bytes, name);
    } catch (const GameError& failure) {
        // A text that is no store file becomes a finding and does not leave as an exception, so
        // load can go on to the backup.
        found.problem = shortReason(failure.what());
    }
    return found;
}

bool FileKeyValueStore::setAsideAtOpening(const std::string& name, std::string& problem) {
    try {
        // The sentence is built in full before it is appended, so when setAside throws, problem
        // has gained no half of it.
        problem += "; set " + folder_.shownPath(name) + " aside as " +
                   folder_.shownPath(folder_.setAside(name));
        return true;
    } catch (const GameError& failure) {
        // Remembering the name is what holds back later writes: persist tries to move it again
        // before it touches the main file.
        inTheWay_.push_back(name);
        problem += "; could not set " + folder_.shownPath(name) + " aside (" +
                   shortReason(failure.what()) + "), so nothing is written until it can be";
        return false;
    }
}

void FileKeyValueStore::load() {
    const std::string shownMain = folder_.shownPath(fileName_);
    Found main = readOne(fileName_);
    // A whole main file ends the opening here: the backup is not read, and nothing is written or
    // reported.
    if (main.contents && !main.damaged()) {
        values_ = MemoryKeyValueStore(std::move(main.contents->entries));
        return;
    }

    std::string problem = "Preferences file " + shownMain;
    bool setAside = false;

    if (main.contents) {
        // One bad key does not cost the others: the file's good keys are its values.
        problem += " has " + badKeysText(*main.contents);
        values_ = MemoryKeyValueStore(std::move(main.contents->entries));
        // The backup is not consulted in this case, so a dropped key is not filled in with an
        // older value.
        setAside = setAsideAtOpening(fileName_, problem);
    } else {
        const std::string mainState =
            main.exists ? "is unreadable (" + main.problem + ")" : std::string("is missing");
        const std::string backupName = DataFolder::backupPath(fileName_);
        const std::string shownBackup = folder_.shownPath(backupName);
        // Reached when the main file is missing or unreadable. The backup's good keys are used
        // even if some of its others are bad.
        Found backup = readOne(backupName);
        if (backup.contents) {
            problem += " " + mainState + "; read the backup " + shownBackup + " instead";
            if (!backup.contents->badKeys.empty()) {
                problem += ", which has " + badKeysText(*backup.contents);
            }
            // Reading the backup is reported even when the main file was merely missing.
            values_ = MemoryKeyValueStore(std::move(backup.contents->entries));
        } else if (main.exists || backup.exists) {
            const std::string backupState = backup.exists ? "is unreadable (" + backup.problem + ")"
                                                          : std::string("is missing");
            problem += " " + mainState + " and its backup " + shownBackup + " " + backupState +
                       "; starting with no stored values";
        } else {
            // A first start.
            return;
        }
        if (main.exists) {
            setAside = setAsideAtOpening(fileName_, problem);
        }
        if (backup.damaged()) {
            // The call stands left of || so that it runs even when the main file was already set
            // aside. The other way round, the damaged backup would stay in place and the next
            // write would replace it.
            setAside = setAsideAtOpening(backupName, problem) || setAside;
        }
    }

    // The main file is written again from what was kept, so the next start finds it whole.
    if (setAside && inTheWay_.empty()) {
        try {
            persist();
            problem += "; wrote " + shownMain + " again with the " +
                       keysText(values_.entries().size()) + " kept";
        } catch (const GameError& failure) {
            // A failed rewrite only adds to the report, so the store still opens with its values
            // in memory.
            problem +=
                "; could not write " + shownMain + " again (" + shortReason(failure.what()) + ")";
        }
    }
    report(problem);
}

void FileKeyValueStore::clearTheWay() {
    // A name leaves the list only once its file is moved or found gone. When moving fails, the
    // throw leaves it first in the list, so the next write tries again. The bound of 0 is enough
    // because only whether the file exists matters.
    while (!inTheWay_.empty()) {
        const std::string& name = inTheWay_.front();
        // Gone by other hands since: nothing left to keep.
        if (folder_.readFile(name, 0).outcome != DataFolder::Read::Outcome::MISSING) {
            try {
                const std::string newPath = folder_.setAside(name);
                report("Preferences file " + folder_.shownPath(fileName_) + ": set the damaged " +
                       folder_.shownPath(name) + " aside as " + folder_.shownPath(newPath));
            } catch (const GameError& failure) {
                throw GameError("Can't write " + folder_.shownPath(fileName_) + ": the damaged " +
                                folder_.shownPath(name) +
                                " could not be set aside and is not written over (" +
                                shortReason(failure.what()) + ")");
            }
        }
        // Comes last because name refers to this element and the messages above still use it.
        inTheWay_.erase(inTheWay_.begin());
    }
}

// Writes the whole set, not the one change. When clearTheWay throws, the main file has not been
// touched.
void FileKeyValueStore::persist() {
    clearTheWay();
    // A damaged main file never gets here (it was set aside), so what is under the name now is
    // a good copy, worth keeping as the backup.
    folder_.writeFile(fileName_, toText(values_.entries()), AtomicFileWriter::Backup::KEEP_CURRENT);
}

// The new value is not compared with the old one, so setting an equal value writes the file again.
void FileKeyValueStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    persist();
}

void FileKeyValueStore::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
    persist();
}

void FileKeyValueStore::setFloat(std::string_view key, float value) {
    values_.setFloat(key, value);
    persist();
}

void FileKeyValueStore::deleteKey(std::string_view key) {
    // Deleting an unknown key costs no write and leaves file and backup as they are.
    if (values_.hasKey(key)) {
        values_.deleteKey(key);
        persist();
    }
}

void FileKeyValueStore::deleteAll() {
    // The file is written with an empty "values" object, not removed: a missing file would send
    // the next start to the backup, which would bring the deleted values back.
    values_.deleteAll();
    persist();
}

std::string FileKeyValueStore::getString(std::string_view key,
                                         std::string_view defaultValue) const {
    // Answered from memory, so a change whose write failed is already seen by readers in this run.
    return values_.getString(key, defaultValue);
}

std::int32_t FileKeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

float FileKeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    return values_.getFloat(key, defaultValue);
}

bool FileKeyValueStore::hasKey(std::string_view key) const {
    return values_.hasKey(key);
}

}  // namespace inkvale
