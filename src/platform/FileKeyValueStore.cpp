#include "FileKeyValueStore.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "AtomicFileWriter.h"
#include "GameError.h"

namespace inkvale {

namespace {

constexpr int FORMAT = 1;
constexpr const char* TEXT = "text";
constexpr const char* INT = "int";
constexpr const char* FLOAT = "float";

std::string floatText(float value) {
    // Shortest text that reads back as the same float, in the "C" form.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> parseExactly(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

KeyValueStore::Value valueOf(const std::string& key, const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1 || !entry.begin().value().is_string()) {
        throw GameError("Key \"" + key + "\" holds " + entry.dump() +
                        ", not one of {\"text\"|\"int\"|\"float\": \"...\"}");
    }
    const std::string& kind = entry.begin().key();
    const std::string text = entry.begin().value().get<std::string>();
    if (kind == TEXT) {
        return text;
    }
    if (kind == INT) {
        if (const auto value = parseExactly<std::int32_t>(text)) {
            return *value;
        }
        throw GameError("Key \"" + key + "\" holds the integer \"" + text +
                        "\", which is not a decimal 32-bit integer");
    }
    if (kind == FLOAT) {
        if (const auto value = parseExactly<float>(text)) {
            return *value;
        }
        throw GameError("Key \"" + key + "\" holds the float \"" + text +
                        "\", which is not a number");
    }
    throw GameError("Key \"" + key + "\" holds a value of the unknown kind \"" + kind + "\"");
}

}  // namespace

std::string FileKeyValueStore::toText(const MemoryKeyValueStore::Entries& entries) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            values[key] = {{TEXT, *text}};
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            values[key] = {{INT, std::to_string(*number)}};
        } else {
            values[key] = {{FLOAT, floatText(std::get<float>(value))}};
        }
    }
    const nlohmann::json document = {{"format", FORMAT}, {"values", values}};
    return document.dump(2) + "\n";
}

MemoryKeyValueStore::Entries FileKeyValueStore::fromText(const std::string& text) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        throw GameError(std::string("not JSON: ") + failure.what());
    }
    if (!document.is_object() || !document.contains("format") || document["format"] != FORMAT ||
        !document.contains("values") || !document["values"].is_object()) {
        throw GameError("not a preferences file of format " + std::to_string(FORMAT) +
                        " (an object with \"format\" and \"values\")");
    }
    MemoryKeyValueStore::Entries entries;
    for (const auto& [key, entry] : document["values"].items()) {
        entries.emplace(key, valueOf(key, entry));
    }
    return entries;
}

FileKeyValueStore::FileKeyValueStore(std::filesystem::path file, const ProblemHandler& onProblem)
    : file_(std::move(file)) {
    load(onProblem);
}

void FileKeyValueStore::load(const ProblemHandler& onProblem) {
    // Reads one file: its values, or absent with the reason (empty when it does not exist).
    const auto readValues =
        [](const std::filesystem::path& path,
           std::string& problem) -> std::optional<MemoryKeyValueStore::Entries> {
        const std::optional<std::string> text = AtomicFileWriter::read(path, &problem);
        if (!text) {
            return std::nullopt;
        }
        try {
            return fromText(*text);
        } catch (const GameError& failure) {
            problem = failure.what();
            return std::nullopt;
        }
    };
    const auto report = [&onProblem](const std::string& problem) {
        if (onProblem) {
            onProblem(problem);
        }
    };

    std::error_code error;
    const bool mainExists = std::filesystem::exists(file_, error);
    std::string mainProblem;
    if (auto entries = readValues(file_, mainProblem)) {
        values_ = MemoryKeyValueStore(std::move(*entries));
        return;
    }
    mainDamaged_ = mainExists;
    const std::string mainState =
        mainExists ? "is unreadable (" + mainProblem + ")" : std::string("is missing");

    const std::filesystem::path backup = AtomicFileWriter::backupPath(file_);
    const bool backupExists = std::filesystem::exists(backup, error);
    std::string backupProblem;
    if (auto entries = readValues(backup, backupProblem)) {
        values_ = MemoryKeyValueStore(std::move(*entries));
        report("Preferences file " + file_.string() + " " + mainState + "; read the backup " +
               backup.string() + " instead");
        return;
    }
    if (mainExists || backupExists) {
        const std::string backupState =
            backupExists ? "is unreadable (" + backupProblem + ")" : std::string("is missing");
        report("Preferences file " + file_.string() + " " + mainState + " and its backup " +
               backup.string() + " " + backupState + "; starting with no stored values");
    }
}

void FileKeyValueStore::persist() {
    AtomicFileWriter::write(file_, toText(values_.entries()),
                            mainDamaged_ ? AtomicFileWriter::Backup::KEEP_EXISTING
                                         : AtomicFileWriter::Backup::KEEP_CURRENT);
    mainDamaged_ = false;
}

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
    if (values_.hasKey(key)) {
        values_.deleteKey(key);
        persist();
    }
}

void FileKeyValueStore::deleteAll() {
    values_.deleteAll();
    persist();
}

std::string FileKeyValueStore::getString(std::string_view key,
                                         std::string_view defaultValue) const {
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
