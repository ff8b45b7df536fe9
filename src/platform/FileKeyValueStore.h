#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "KeyValueStore.h"
#include "MemoryKeyValueStore.h"

namespace inkvale {

// The device key-value store kept in one JSON file in the data folder. Every change is
// written at once through AtomicFileWriter, so the file always holds a whole set of values;
// the previous good copy is kept as "<file>.bak" and read when the main file is damaged.
//
// Values are kept as texts in an invariant form (a float as "0.3" whatever the device's
// culture), so the file moves between devices and locales:
//   {"format": 1, "values": {"KEY": {"text": "..."}, "N": {"int": "5"}, "F": {"float": "0.3"}}}
class FileKeyValueStore final : public KeyValueStore {
public:
    // Told about a damaged file at opening: which file, why, and what was used instead.
    // The platform has no logger of its own; the caller logs what it is told.
    using ProblemHandler = std::function<void(const std::string& problem)>;

    // Reads the file (or its backup) at once. A missing file and backup is a first start:
    // the store is empty and nothing is reported.
    FileKeyValueStore(std::filesystem::path file, const ProblemHandler& onProblem);

    // Each change is written to disk before it returns; a failing write raises a GameError
    // naming the file, and the value stays changed in memory for this run.
    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue) const override;
    [[nodiscard]] std::int32_t getInt(std::string_view key,
                                      std::int32_t defaultValue) const override;
    [[nodiscard]] float getFloat(std::string_view key, float defaultValue) const override;
    [[nodiscard]] bool hasKey(std::string_view key) const override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // The file's text for these values, and the values of such a text (a GameError naming
    // what is wrong when the text is no store file).
    static std::string toText(const MemoryKeyValueStore::Entries& entries);
    static MemoryKeyValueStore::Entries fromText(const std::string& text);

private:
    void load(const ProblemHandler& onProblem);
    void persist();

    std::filesystem::path file_;
    MemoryKeyValueStore values_;
    // The main file was found damaged at opening: it must not replace the good backup.
    bool mainDamaged_ = false;
};

}  // namespace inkvale
