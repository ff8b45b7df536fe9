#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/RemoteValue.h"

namespace inkvale {

// The local remote-configuration service: one JSON object in FILE_NAME in the data folder,
// {"SHOW_AD_AFTER": 3, "LIST_OF_ALLOWED_PLACEMENTS": "ShopOpen,QuestFailed", ...}, whose
// members are flags, whole numbers or texts.
//
// refresh() reads it and ends with the completed notice, after the updated notice when the
// values differ from those held:
//   - read and changed: updated, then completed(true, true, 200);
//   - read, the same values: completed(true, false, 200);
//   - no file: completed(false, false, 404), the values kept;
//   - not a regular file (a folder, a pipe, a device), unreadable, over MAX_BYTES, deeper
//     than MAX_DEPTH, an object of more than MAX_KEYS_PER_OBJECT keys (BoundedJson's bounds,
//     checked before parsing), not JSON, not an object, or a member of another kind (a
//     fraction, a number beyond 32 bits, an array, null): completed(false, false, 400), the
//     values kept, lastError() saying what and where, quoting a long key or value only by its
//     start. The file is only read, never written.
class FileRemoteConfig final : public RemoteConfigService {
public:
    static constexpr std::string_view FILE_NAME = "remote_settings.json";
    static constexpr std::size_t MAX_BYTES = std::size_t{64} * 1024;
    static constexpr int MAX_DEPTH = 4;
    // The game reads a few dozen settings.
    static constexpr std::size_t MAX_KEYS_PER_OBJECT = 1000;
    static constexpr int RESPONSE_OK = 200;
    static constexpr int RESPONSE_BAD_DOCUMENT = 400;
    static constexpr int RESPONSE_NO_DOCUMENT = 404;

    // Told why a refresh could not use the file (lastError()), for the log; never about a
    // file that is not there.
    using ProblemHandler = std::function<void(const std::string& problem)>;

    explicit FileRemoteConfig(const std::filesystem::path& dataFolder,
                              ProblemHandler onProblem = {});

    void refresh();

    [[nodiscard]] bool getBool(std::string_view key, bool defaultValue) const override;
    [[nodiscard]] std::int32_t getInt(std::string_view key,
                                      std::int32_t defaultValue) const override;
    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue) const override;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] const RemoteValues& values() const { return values_; }
    // Why the last refresh could not use the file; empty after a good one.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

    // The values of a document's text. GameError naming the problem (and the member).
    [[nodiscard]] static RemoteValues parse(std::string_view text);

private:
    std::filesystem::path path_;
    ProblemHandler onProblem_;
    RemoteValues values_;
    std::string lastError_;
};

}  // namespace inkvale
