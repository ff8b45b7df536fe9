/*
 * Answers typed reads from values held in memory, passing each through noteRead() first, so that a
 * test can check which keys were asked for and make chosen ones fail.
 */
#include "platform/remoteconfig/FakeRemoteConfig.h"

#include "platform/GameError.h"
#include "platform/remoteconfig/RemoteValueReader.h"

namespace inkvale {

// A key that is not set is ignored.
void FakeRemoteConfig::remove(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

// The key is recorded before the throw, so keysRead() also lists reads that failed.
void FakeRemoteConfig::noteRead(std::string_view key) const {
    keysRead_.emplace_back(key);
    if (failing_.find(key) != failing_.end()) {
        throw GameError("Remote setting " + std::string(key) + " cannot be read");
    }
}

bool FakeRemoteConfig::getBool(std::string_view key, bool defaultValue) const {
    noteRead(key);
    return RemoteValueReader::getBool(values_, key, defaultValue);
}

std::int32_t FakeRemoteConfig::getInt(std::string_view key, std::int32_t defaultValue) const {
    noteRead(key);
    return RemoteValueReader::getInt(values_, key, defaultValue);
}

std::string FakeRemoteConfig::getString(std::string_view key, std::string_view defaultValue) const {
    noteRead(key);
    return RemoteValueReader::getString(values_, key, defaultValue);
}

}  // namespace inkvale
