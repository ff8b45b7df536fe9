#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/RemoteValue.h"

namespace inkvale {

// The remote-configuration service for tests: values set by hand, notices raised by hand,
// every key read recorded in order, and keys that fail when read.
class FakeRemoteConfig final : public RemoteConfigService {
public:
    void set(std::string key, RemoteValue value) { values_[std::move(key)] = std::move(value); }
    void remove(std::string_view key);
    void clear() { values_.clear(); }
    // Reading this key throws a GameError, as a broken service would.
    void failOn(std::string key) { failing_.insert(std::move(key)); }

    void sendUpdated() const { raiseUpdated(); }
    void sendCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse) const {
        raiseCompleted(wasUpdatedFromServer, settingsChanged, serverResponse);
    }

    [[nodiscard]] bool getBool(std::string_view key, bool defaultValue) const override;
    [[nodiscard]] std::int32_t getInt(std::string_view key,
                                      std::int32_t defaultValue) const override;
    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue) const override;

    [[nodiscard]] const std::vector<std::string>& keysRead() const { return keysRead_; }
    void forgetReads() { keysRead_.clear(); }

private:
    void noteRead(std::string_view key) const;

    RemoteValues values_;
    std::set<std::string, std::less<>> failing_;
    mutable std::vector<std::string> keysRead_;
};

}  // namespace inkvale
