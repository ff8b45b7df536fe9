// libFuzzer target: any bytes as the local cloud's accounts file "accounts.json". Reading
// either fails with the game's own GameError or gives accounts whose player ids are all ones
// the cloud makes (they become folder names, so nothing else may pass), and the list written
// back reads back the same. A finding traps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameError.h"
#include "platform/cloud/CloudAccounts.h"

namespace {

using inkvale::CloudAccounts;

void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CloudAccounts::Account> accounts;
    try {
        accounts = CloudAccounts::parse(bytes, "accounts.json");
    } catch (const inkvale::GameError&) {
        return 0;
    }
    for (const CloudAccounts::Account& account : accounts) {
        check(CloudAccounts::isPlayerId(account.playerId));
    }
    const std::vector<CloudAccounts::Account> again =
        CloudAccounts::parse(CloudAccounts::format(accounts), "accounts.json");
    check(again.size() == accounts.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        check(again[i].name == accounts[i].name && again[i].playerId == accounts[i].playerId);
    }
    return 0;
}
