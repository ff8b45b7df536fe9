#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BoundedJson.h"
#include "KeyValueStore.h"
#include "MemoryKeyValueStore.h"

namespace inkvale {

class DataFolder;

// The device key-value store kept in one JSON file in the data folder. Every change is
// written at once through the folder's atomic replace, so the file always holds a whole set
// of values; the previous good copy is kept as "<file>.bak" and read when the main file is
// damaged.
//
// Values are kept as texts in an invariant form (a float as "0.3" whatever the device's
// culture), so the file moves between devices and locales:
//   {"format": 1, "values": {"KEY": {"text": "..."}, "N": {"int": "5"}, "F": {"float": "0.3"}}}
//
// Opening never fails on what the files hold. A file over BOUNDS, one that is no store file,
// or something other than a regular file under the name (a pipe, a device, a folder) is
// unreadable, and the backup is read instead. A file that is a store file but has keys with
// bad values keeps every good key and drops the bad ones. Whatever was not read whole is set
// aside (DataFolder::setAside: "<file>.damaged") before anything is written, and the main file
// is then written again from the values in hand, so nothing on disk the player had is ever
// written over, and the next start reads what this one kept.
class FileKeyValueStore final : public KeyValueStore {
public:
    // Told about a damaged file or a failed repair: which file, why, and what was done
    // instead. The platform has no logger of its own; the caller logs what it is told.
    using ProblemHandler = std::function<void(const std::string& problem)>;

    // What a store file may hold. A real one holds a few dozen short values.
    static constexpr JsonBounds BOUNDS{std::size_t{1024} * 1024, 16, 10000};

    // What a store file's text holds.
    struct Contents {
        MemoryKeyValueStore::Entries entries;
        // One description per key left out for a bad value, naming the key and quoting at
        // most a short prefix of the value.
        std::vector<std::string> badKeys;
    };

    // Reads `fileName` in `folder` (or its backup) at once. A missing file and backup is a
    // first start: the store is empty and nothing is reported. The folder is observed and
    // must outlive the store.
    FileKeyValueStore(DataFolder& folder, std::string fileName, ProblemHandler onProblem);

    // Each change is written before it returns; a failing write raises a GameError naming the
    // file and the reason, and the value stays changed in memory for this run (the next write
    // that succeeds saves it with the rest).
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

    // The file's name in the data folder.
    [[nodiscard]] const std::string& fileName() const { return fileName_; }

    // The file's text for these values.
    static std::string toText(const MemoryKeyValueStore::Entries& entries);
    // The values of such a text. GameError naming `what` and the reason when the text as a
    // whole is no store file (over BOUNDS, not JSON, not of format 1); a key with a bad value
    // is left out and described in `badKeys`.
    static Contents fromText(std::string_view text, std::string_view what);

private:
    // One of the two files as opening found it.
    struct Found;

    [[nodiscard]] Found readOne(const std::string& name) const;
    void load();
    // Sets a damaged file aside at opening, telling `problem` how it went; false when it stays
    // in the way.
    bool setAsideAtOpening(const std::string& name, std::string& problem);
    // Sets aside the damaged files still in the way of a write; GameError while one cannot be.
    void clearTheWay();
    void persist();
    void report(const std::string& problem) const;

    DataFolder& folder_;
    std::string fileName_;
    ProblemHandler onProblem_;
    MemoryKeyValueStore values_;
    // Damaged files that could not be set aside yet: no write goes ahead while one is in the
    // way, so none of them is written over.
    std::vector<std::string> inTheWay_;
};

}  // namespace inkvale
