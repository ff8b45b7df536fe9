#include "platform/remoteconfig/FileRemoteConfig.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/GameError.h"
#include "platform/remoteconfig/RemoteValueReader.h"

namespace inkvale {

namespace {

using Json = nlohmann::json;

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
        throw GameError("member " + key + " = " + member.dump() + " is beyond 32 bits");
    }
    if (member.is_number_integer()) {
        const auto number = member.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
        throw GameError("member " + key + " = " + member.dump() + " is beyond 32 bits");
    }
    throw GameError("member " + key + " = " + member.dump() +
                    " is not a flag, a whole number or a text");
}

}  // namespace

FileRemoteConfig::FileRemoteConfig(const std::filesystem::path& dataFolder)
    : path_(dataFolder / std::string(FILE_NAME)) {}

RemoteValues FileRemoteConfig::parse(std::string_view text) {
    if (text.size() > MAX_BYTES) {
        throw GameError("the document has " + std::to_string(text.size()) + " bytes, over " +
                        std::to_string(MAX_BYTES));
    }
    // Depth is checked while parsing, so a deeply nested document cannot exhaust the stack.
    const Json::parser_callback_t depthGuard = [](int depth, Json::parse_event_t /*event*/,
                                                  Json& /*parsed*/) {
        if (depth > MAX_DEPTH) {
            throw GameError("the document is nested deeper than " + std::to_string(MAX_DEPTH));
        }
        return true;
    };
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), depthGuard);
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
    if (!std::filesystem::exists(path_, error)) {
        lastError_ = "no file " + path_.string();
        raiseCompleted(false, false, RESPONSE_NO_DOCUMENT);
        return;
    }
    RemoteValues read;
    try {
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
        if (!in.good() && !in.eof()) {
            throw GameError("it cannot be read");
        }
        read = parse(text.str());
    } catch (const std::exception& failure) {
        lastError_ = path_.string() + ": " + failure.what();
        raiseCompleted(false, false, RESPONSE_BAD_DOCUMENT);
        return;
    }
    lastError_.clear();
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
