// libFuzzer target: any bytes as the sandbox store's ledger file, with and without a good
// backup beside it, read and then changed as the store changes it. Everything must succeed
// or fail with the game's own GameError, and a file that was not read as a ledger must never
// be written over without its bytes kept aside: a finding traps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/LogSink.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "platform/purchases/StoreLedger.h"

namespace {

using namespace inkvale;

// The ledger logs what it finds; at fuzzing speed that is only noise.
class SilentLog final : public LogSink {
public:
    void info(std::string_view /*line*/) override {}
    void error(std::string_view /*line*/) override {}
};

constexpr std::string_view GOOD_BACKUP = R"({"owned": ["money3"], "redeemed": ["code_award_1"]})";

void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

bool isLedger(std::string_view text) {
    std::vector<std::string> owned;
    std::vector<std::string> redeemed;
    return StoreLedger::parse(text, owned, redeemed).empty();
}

// Whether the bytes are kept under one of the names the ledger sets damaged files aside as.
bool keptAside(const MemoryDataFolder& folder, const std::string& bytes) {
    const std::string base =
        std::string(StoreLedger::FILE_NAME) + std::string(StoreLedger::SET_ASIDE_SUFFIX);
    for (int copy = 1; copy <= 3; ++copy) {
        const std::string* kept = folder.file(copy == 1 ? base : base + "-" + std::to_string(copy));
        if (kept != nullptr && *kept == bytes) {
            return true;
        }
    }
    return false;
}

void run(const std::string& bytes, bool withBackup) {
    MemoryDataFolder folder;
    folder.addFile(StoreLedger::FILE_NAME, bytes);
    if (withBackup) {
        folder.addFile(DataFolder::backupPath(StoreLedger::FILE_NAME), std::string(GOOD_BACKUP));
    }
    StoreLedger ledger(folder);
    bool loaded = true;
    try {
        ledger.load();
    } catch (const GameError&) {
        loaded = false;
    }
    check(loaded || ledger.owned().empty());
    for (const std::string& name : ledger.owned()) {
        check(!name.empty());
    }
    const bool good = isLedger(bytes);
    check(!good || loaded);
    try {
        ledger.addOwned("money1");
        ledger.redeem("code_award_2");
        (void)ledger.removeOwned("money1");
        (void)ledger.removeOwned(ledger.owned().empty() ? "money2" : ledger.owned().front());
    } catch (const GameError&) {
    }
    const std::string* main = folder.file(StoreLedger::FILE_NAME);
    check(main != nullptr);
    if (*main != bytes) {
        // Written: only over a ledger, or with the damaged bytes kept aside first.
        check(loaded && (good || keptAside(folder, bytes)));
        // And what was written reads back as the ledger the store holds.
        StoreLedger again(folder);
        again.load();
        check(again.owned() == ledger.owned());
        check(again.wasRedeemed("code_award_2") == ledger.wasRedeemed("code_award_2"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Process process;
    SilentLog log;
    const Binding<LogSink> logBinding(log);
    run(bytes, false);
    run(bytes, true);
    return 0;
}
