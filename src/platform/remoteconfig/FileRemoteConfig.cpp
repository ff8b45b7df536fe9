/*
 * Turns a small JSON file into typed values and serves reads from memory. refresh() checks the
 * file, reads it, has parse() build a fresh set and swaps that in only when it differs from the
 * one held. Problems with a file that exists are thrown inside refresh() and end in its one
 * handler, which leaves the held values alone. The getters never touch the file, so an edit shows
 * only after the next good refresh().
 */
#include "platform/remoteconfig/FileRemoteConfig.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/BoundedJson.h"
#include "platform/GameError.h"
#include "platform/remoteconfig/RemoteValueReader.h"

namespace inkvale {

namespace {

using Json = nlohmann::json;

// Keys come from the file: a message names a long one only by its start.
constexpr std::size_t MAX_SHOWN_KEY_BYTES = 60;

std::string shownKey(const std::string& key) {
    if (key.size() <= MAX_SHOWN_KEY_BYTES) {
        return key;
    }
    return BoundedJson::shortText(Json(key), MAX_SHOWN_KEY_BYTES);
}

std::string shownMember(const std::string& key, const Json& member) {
    return "member " + shownKey(key) + " = " + BoundedJson::shortText(member);
}

// nlohmann::json counts unsigned numbers as integers too, so the unsigned case comes first; read
// as signed, a value above the 64-bit signed range would wrap. 2147483647 is taken, 2147483648 is
// refused, and negative numbers go to the signed branch. 3.0 is stored as a fraction and falls
// through to the last error.
RemoteValue valueOf(const std::string& key, const Json& member) {
    if (member.is_boolean()) {
        return member.get<bool>();
    }
    if (member.is_string()) {
        return member.get<std::string>();
    }
    if (member.is_number_unsigned()) {
        const auto number = member.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
        throw GameError(shownMember(key, member) + " is beyond 32 bits");
    }
    if (member.is_number_integer()) {
        const auto number = member.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
        throw GameError(shownMember(key, member) + " is beyond 32 bits");
    }
    throw GameError(shownMember(key, member) + " is not a flag, a whole number or a text");
}

}  // namespace

FileRemoteConfig::FileRemoteConfig(const std::filesystem::path& dataFolder,
                                   ProblemHandler onProblem)
    : path_(dataFolder / std::string(FILE_NAME)), onProblem_(std::move(onProblem)) {}

RemoteValues FileRemoteConfig::parse(std::string_view text) {
    // BoundedJson's bounds, before anything is parsed: a deeply nested or very wide document
    // costs neither stack nor time.
    const std::string problem =
        BoundedJson::boundsProblem(text, JsonBounds{MAX_BYTES, MAX_DEPTH, MAX_KEYS_PER_OBJECT});
    if (!problem.empty()) {
        throw GameError("the document is over a bound: " + problem);
    }
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        throw GameError(std::string("the document is not JSON: ") + failure.what());
    }
    if (!document.is_object()) {
        throw GameError("the document is not a JSON object");
    }
    RemoteValues values;
    for (const auto& [key, member] : document.items()) {
        values.emplace(key, valueOf(key, member));
    }
    return values;
}

void FileRemoteConfig::refresh() {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path_, error);
    // Tested before `error`, since status() may set an error code for a missing file as well, and
    // that is not a bad document.
    if (status.type() == std::filesystem::file_type::not_found) {
        lastError_ = "no file " + path_.string();
        raiseCompleted(false, false, RESPONSE_NO_DOCUMENT);
        return;
    }
    RemoteValues read;
    try {
        // A pipe or a device under the name would block the start or never end: only a
        // regular file is opened.
        if (error) {
            throw GameError("it cannot be looked at: " + error.message());
        }
        if (!std::filesystem::is_regular_file(status)) {
            throw GameError("it is not a regular file");
        }
        // The size is checked before opening, so a huge file is not loaded into memory. parse()
        // applies the same limit to the bytes actually read, in case the file grew in between.
        const std::uintmax_t size = std::filesystem::file_size(path_, error);
        if (error) {
            throw GameError("cannot read its size: " + error.message());
        }
        if (size > MAX_BYTES) {
            throw GameError("it has " + std::to_string(size) + " bytes, over " +
                            std::to_string(MAX_BYTES));
        }
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that could not be opened leaves `in` failed and is caught here. An empty one gets
        // past and is refused by parse(), as empty text is not JSON.
        if (!in.good() && !in.eof()) {
            throw GameError("it cannot be read");
        }
        // Parsed into a local, so a bad member halfway through leaves values_ whole.
        read = parse(text.str());
    } catch (const std::exception& failure) {
        lastError_ = path_.string() + ": " + failure.what();
        // The handler is optional, and calling an empty std::function would throw.
        if (onProblem_) {
            onProblem_(lastError_);
        }
        raiseCompleted(false, false, RESPONSE_BAD_DOCUMENT);
        return;
    }
    lastError_.clear();
    // Compared before the move empties `read`. The new values are in place before raiseUpdated(),
    // so a listener that reads settings during the notice gets them.
    const bool changed = read != values_;
    if (changed) {
        values_ = std::move(read);
        raiseUpdated();
    }
    raiseCompleted(true, changed, RESPONSE_OK);
}

bool FileRemoteConfig::getBool(std::string_view key, bool defaultValue) const {
    return RemoteValueReader::getBool(values_, key, defaultValue);
}

std::int32_t FileRemoteConfig::getInt(std::string_view key, std::int32_t defaultValue) const {
    return RemoteValueReader::getInt(values_, key, defaultValue);
}

std::string FileRemoteConfig::getString(std::string_view key, std::string_view defaultValue) const {
    return RemoteValueReader::getString(values_, key, defaultValue);
}

}  // namespace inkvale
