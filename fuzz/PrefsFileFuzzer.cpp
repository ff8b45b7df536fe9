// libFuzzer target: any bytes as the local preferences file ("local_prefs.json"), once as the
// main file and once as its backup, through the device key-value store on a data folder in
// memory. Opening must never fail, whatever the file holds; what the store kept must be in
// the file it writes again and read back unchanged and quietly at the next start; a write
// must succeed. FileKeyValueStore::fromText may fail only with the game's own GameError.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileKeyValueStore.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"

namespace {

using namespace inkvale;

constexpr const char* FILE_NAME = "local_prefs.json";

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The store holds each of these values, of the same kind.
void requireHolds(const FileKeyValueStore& store, const MemoryKeyValueStore::Entries& entries) {
    MemoryKeyValueStore expected(entries);
    for (const auto& [key, value] : entries) {
        require(store.hasKey(key));
        require(store.getString(key, "?") == expected.getString(key, "?"));
        require(store.getInt(key, -7) == expected.getInt(key, -7));
        // Compared as texts of the file, so a stored NaN equals itself.
        MemoryKeyValueStore::Entries one{{key, KeyValueStore::Value(store.getFloat(key, -7.0F))}};
        MemoryKeyValueStore::Entries two{
            {key, KeyValueStore::Value(expected.getFloat(key, -7.0F))}};
        require(FileKeyValueStore::toText(one) == FileKeyValueStore::toText(two));
    }
}

void openOn(MemoryDataFolder& folder) {
    std::vector<std::string> problems;
    const auto record = [&problems](const std::string& problem) { problems.push_back(problem); };
    FileKeyValueStore store(folder, FILE_NAME, record);
    const std::string* written = folder.file(FILE_NAME);
    if (written != nullptr) {
        // Whatever is under the name now was either read whole or written from what was kept.
        const FileKeyValueStore::Contents contents = FileKeyValueStore::fromText(*written, "main");
        require(contents.badKeys.empty());
        requireHolds(store, contents.entries);
        problems.clear();
        const FileKeyValueStore reopened(folder, FILE_NAME, record);
        require(problems.empty());
        requireHolds(reopened, contents.entries);
    }
    store.setInt("FUZZ_WRITE", 1);
    const FileKeyValueStore afterWrite(folder, FILE_NAME, nullptr);
    require(afterWrite.getInt("FUZZ_WRITE", 0) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const FileKeyValueStore::Contents contents = FileKeyValueStore::fromText(bytes, "fuzz");
        // What the text held goes out and back unchanged.
        const std::string text = FileKeyValueStore::toText(contents.entries);
        require(FileKeyValueStore::toText(FileKeyValueStore::fromText(text, "again").entries) ==
                text);
    } catch (const GameError&) {
    }

    MemoryDataFolder asMain;
    asMain.addFile(FILE_NAME, bytes);
    openOn(asMain);

    MemoryDataFolder asBackup;
    asBackup.addFile(std::string(FILE_NAME) + ".bak", bytes);
    openOn(asBackup);
    return 0;
}
