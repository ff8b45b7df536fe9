/*
 * Collects the backend, asset and ping addresses and checks them before they are stored.
 * Construction sets the defaults, then fromArguments applies the settings file and after it the
 * command line, all through the same setters, so a value meets the same checks wherever it comes
 * from. baseAddress normalises a URL and endpointOf takes it apart into the host and port that
 * serve as the fallback ping target. install puts a finished object into the current Process,
 * where current() finds it.
 */
#include "server/ServerSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "platform/BoundedJson.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// While `installed` is empty, readers are given `defaults`, so there are usable settings before
// the first install.
struct CurrentServerSettings {
    std::optional<ServerSettings> installed;
    ServerSettings defaults;
};

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           TextUtil::equalsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The value of "--name VALUE" or "--name=VALUE" at `index`, moving `index` past it.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments,
                                       std::size_t& index, std::string_view name) {
    const std::string& argument = arguments[index];
    // In the two-word form the next argument is taken as the value whatever it looks like, even if
    // it begins with dashes.
    if (argument == name) {
        if (index + 1 >= arguments.size()) {
            throw GameError("Option " + std::string(name) + " needs a value after it");
        }
        ++index;
        return arguments[index];
    }
    // The "=" is part of the match, so "--server=" does not match a longer option name. With
    // nothing after it the result is an empty text, not an absent one, and the setters refuse
    // that.
    const std::string prefix = std::string(name) + "=";
    if (argument.starts_with(prefix)) {
        return argument.substr(prefix.size());
    }
    return std::nullopt;
}

constexpr JsonBounds FILE_BOUNDS{ServerSettings::MAX_SETTINGS_FILE_BYTES,
                                 ServerSettings::MAX_SETTINGS_DEPTH,
                                 ServerSettings::MAX_SETTINGS_KEYS};

// What the CMake option INKVALE_PING_TARGET chose; empty for none.
#ifndef INKVALE_PING_TARGET
#define INKVALE_PING_TARGET ""
#endif
constexpr std::string_view BUILT_PING_TARGET = INKVALE_PING_TARGET;

// The host and port a base address names, or what keeps it from naming one a connection
// could use.
struct Endpoint {
    std::string host;
    std::uint16_t port = 0;
    // Empty when the endpoint is usable; otherwise the end of a sentence that baseAddress puts
    // after the quoted address.
    std::string problem;
};

// `rest` is the address after its scheme; `schemePort` serves when it gives no port.
Endpoint endpointOf(std::string_view rest, std::uint16_t schemePort) {
    // With no slash, find gives npos and substr takes the whole text.
    std::string_view authority = rest.substr(0, rest.find('/'));
    // Drops user information up to the last "@". Left in, the colon of "user:pw@h" would be taken
    // for the one before a port.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::optional<std::string_view> portText;
    // An IPv6 host has colons of its own, so the closing bracket is found before looking for a
    // port. "[::1]:8080" gives the host "::1", then ":8080", and so the port text "8080".
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return {.host = {}, .port = 0, .problem = "has an IPv6 host without its \"]\""};
        }
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return {.host = {}, .port = 0, .problem = "has text after its IPv6 host"};
            }
            portText = after.substr(1);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    if (host.empty()) {
        return {.host = {}, .port = 0, .problem = "has no host"};
    }
    std::uint16_t port = schemePort;
    // "http://h:/" is the scheme's port, as in any address.
    if (portText && !portText->empty()) {
        // The number is checked as 32 bits before it is narrowed; cast straight to 16 bits, 65536
        // would become 0.
        const std::optional<std::int32_t> number = TextUtil::parseInt32(*portText);
        if (!number || *number < 1 || *number > 65535) {
            return {.host = {}, .port = 0, .problem = "has no port between 1 and 65535"};
        }
        port = static_cast<std::uint16_t>(*number);
    }
    // The loopback name, known without a lookup.
    std::string name(host);
    if (TextUtil::equalsIgnoreAsciiCase(name, "localhost")) {
        name = "127.0.0.1";
    }
    return {.host = std::move(name), .port = port, .problem = {}};
}

Endpoint endpointOf(std::string_view address) {
    const bool secure = startsWithIgnoreCase(address, "https://");
    const std::string_view rest = address.substr(address.find("://") + 3);
    return endpointOf(rest, secure ? 443 : 80);
}

}  // namespace

// Uses the setters so that backend_ is filled along with the address. A build's ping target that
// fails the checks makes this constructor throw.
ServerSettings::ServerSettings() {
    setServerHost(DEFAULT_SERVER_HOST);
    if (!BUILT_PING_TARGET.empty()) {
        setPingTarget(BUILT_PING_TARGET);
    }
}

std::string_view ServerSettings::builtPingTarget() {
    return BUILT_PING_TARGET;
}

std::string ServerSettings::baseAddress(std::string_view text, std::string_view what) {
    const std::string shown = std::string(what) + " \"" + std::string(text) + "\"";
    std::string_view scheme;
    if (startsWithIgnoreCase(text, "http://")) {
        scheme = "http://";
    } else if (startsWithIgnoreCase(text, "https://")) {
        scheme = "https://";
    } else {
        throw GameError(shown + " is not an http or https address");
    }
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control bytes
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            throw GameError(shown + " holds a blank or a control byte");
        }
        if (c == '?' || c == '#') {
            throw GameError(shown + " must not have a query or fragment");
        }
    }
    const std::string_view rest = text.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.front() == ':') {
        throw GameError(shown + " has no host");
    }
    // Only the problem text is used here, so the port passed in merely fills the parameter, for
    // https as well.
    if (const Endpoint endpoint = endpointOf(rest, 80); !endpoint.problem.empty()) {
        throw GameError(shown + " " + endpoint.problem);
    }
    std::string address(scheme);
    address += rest;
    if (!address.ends_with('/')) {
        address += '/';
    }
    return address;
}

void ServerSettings::setServerHost(std::string_view url) {
    // A bad address throws before anything is assigned, leaving the old address and its endpoint
    // in place together.
    serverHost_ = baseAddress(url, "Server address");
    Endpoint endpoint = endpointOf(serverHost_);
    backend_ = PingTarget{.host = std::move(endpoint.host), .port = endpoint.port};
}

void ServerSettings::setAssetServerHost(std::string_view url) {
    assetServerHost_ = baseAddress(url, "Asset server address");
}

void ServerSettings::setPingTarget(std::string_view hostAndPort) {
    // The last colon separates the port, since an IPv6 host holds more of them: in "[::1]:53" it
    // is at 5, leaving "[::1]" and "53". A colon at 0 means there is no host.
    const std::size_t colon = hostAndPort.rfind(':');
    const std::string shown = "Ping target \"" + std::string(hostAndPort) + "\"";
    if (colon == std::string_view::npos || colon == 0) {
        throw GameError(shown + " is not host:port");
    }
    const std::optional<std::int32_t> port = TextUtil::parseInt32(hostAndPort.substr(colon + 1));
    if (!port || *port < 1 || *port > 65535) {
        throw GameError(shown + " has no port between 1 and 65535");
    }
    std::string_view host = hostAndPort.substr(0, colon);
    // An IPv6 address is written in brackets, "[::1]:53".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    // inet_pton needs a terminated string, which a view into the middle of the argument does not
    // give.
    const std::string numeric(host);
    in_addr v4{};
    in6_addr v6{};
    // A name would need a lookup, which blocks; the probe runs inside frames.
    if (::inet_pton(AF_INET, numeric.c_str(), &v4) != 1 &&
        ::inet_pton(AF_INET6, numeric.c_str(), &v6) != 1) {
        throw GameError(shown + " must be a numeric IPv4 or IPv6 address with a port");
    }
    // Reached after the checks have passed, so a refused target leaves the earlier choice
    // standing.
    chosenPing_ = PingTarget{.host = numeric, .port = static_cast<std::uint16_t>(*port)};
}

const std::string& ServerSettings::pingHost() const {
    // pingPort tests the same condition, so host and port come from one target and are never
    // mixed.
    return chosenPing_ ? chosenPing_->host : backend_.host;
}

std::uint16_t ServerSettings::pingPort() const {
    return chosenPing_ ? chosenPing_->port : backend_.port;
}

const std::string& ServerSettings::assetServerHost() const {
    // Decided when asked, not when set, so a later change of the backend address also moves an
    // asset address that was never given.
    return assetServerHost_.empty() ? serverHost_ : assetServerHost_;
}

void ServerSettings::readFile(const DataFolder& dataFolder) {
    const std::string shown = "server settings file " + dataFolder.shownPath(SETTINGS_FILE);
    const DataFolder::Read read = dataFolder.readFile(SETTINGS_FILE, MAX_SETTINGS_FILE_BYTES);
    switch (read.outcome) {
        case DataFolder::Read::Outcome::READ:
            break;
        case DataFolder::Read::Outcome::MISSING:
            // The file is optional: without it the settings stay as they were.
            return;
        case DataFolder::Read::Outcome::TOO_LARGE:
            throw GameError("The " + shown + " is larger than " +
                            std::to_string(MAX_SETTINGS_FILE_BYTES) + " bytes");
        case DataFolder::Read::Outcome::UNREADABLE:
            throw GameError("Can't open the " + shown);
    }
    const std::string& text = read.bytes;
    // BoundedJson's bounds first, so the messages below keep their own wording.
    const std::string problem = BoundedJson::boundsProblem(text, FILE_BOUNDS);
    if (!problem.empty()) {
        throw GameError("The " + shown + " is over a bound: " + problem);
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        throw GameError("The " + shown + " is not JSON: " + failure.what());
    }
    // Valid JSON can also be an array or a bare value, which has no keys to walk.
    if (!document.is_object()) {
        throw GameError("The " + shown + " does not hold a JSON object");
    }
    // The setters touch separate settings, so the order of the keys doesn't matter. A throw
    // partway leaves the keys before it applied; fromArguments then discards its local object
    // along with them.
    for (const auto& [key, value] : document.items()) {
        // The key as JSON writes it, a long one cut short.
        std::string where = "Key ";
        where += BoundedJson::shortText(nlohmann::json(key));
        where += " of the ";
        where += shown;
        if (!value.is_string()) {
            throw GameError(where + " is not a text");
        }
        const auto& member = value.get_ref<const std::string&>();
        try {
            if (key == "server") {
                setServerHost(member);
            } else if (key == "asset_server") {
                setAssetServerHost(member);
            } else if (key == "ping_target") {
                setPingTarget(member);
            } else {
                // Thrown inside the try on purpose of the handler below, which puts the key and
                // the file in front of the message, as it does for the setters' errors.
                throw GameError("it is not one of server, asset_server, ping_target");
            }
        } catch (const GameError& failure) {
            throw GameError(where + ": " + failure.what());
        }
    }
}

ServerSettings ServerSettings::fromArguments(const std::vector<std::string>& arguments,
                                             const DataFolder* dataFolder) {
    ServerSettings settings;
    // The file is read before the arguments so that an option replaces the file's value. An option
    // given twice ends with its last value.
    if (dataFolder != nullptr) {
        settings.readFile(*dataFolder);
    }
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        // A failed match leaves the index alone, so the next name is tried on the same argument. A
        // match in two words moves it onto the value: for "--server" at 0 it becomes 1, and the
        // loop goes on at 2.
        if (auto server = optionValue(arguments, index, "--server")) {
            settings.setServerHost(*server);
        } else if (auto asset = optionValue(arguments, index, "--asset-server")) {
            settings.setAssetServerHost(*asset);
        } else if (auto ping = optionValue(arguments, index, "--ping-target")) {
            settings.setPingTarget(*ping);
        }
    }
    return settings;
}

// The reference leads into the Process's state. One taken before the first install keeps showing
// the defaults afterwards, so callers should ask again instead of holding on to it.
const ServerSettings& ServerSettings::current() {
    CurrentServerSettings& state = Process::current().state<CurrentServerSettings>();
    return state.installed ? *state.installed : state.defaults;
}

// Replaces the settings as a whole; nothing is merged with those installed before.
void ServerSettings::install(ServerSettings settings) {
    Process::current().state<CurrentServerSettings>().installed = std::move(settings);
}

}  // namespace inkvale
