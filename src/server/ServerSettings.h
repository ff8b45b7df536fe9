#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

class DataFolder;

// Where the game's backend lives: SERVER_HOST (the backend's base address), the asset
// service's base address (the music download) and the ping target of the connectivity probe.
// Base addresses are http or https and end in "/"; one given without the final "/" gets it.
//
// The settings come, later ones winning, from the defaults (a local backend), the file
// "server_settings.json" in the data folder and the command line. The current Process holds
// the settings in force.
class ServerSettings {
public:
    static constexpr std::int64_t HTTP_OK = 200;
    static constexpr std::string_view DEFAULT_SERVER_HOST = "http://127.0.0.1:8730/";
    // Without a chosen ping target the connectivity probe knocks on the backend itself, so
    // development runs and tests never reach past the machine the backend is on.
    static constexpr std::string_view SETTINGS_FILE = "server_settings.json";
    // Larger, deeper or wider files are refused before parsing; the file holds one object of
    // three short texts.
    static constexpr std::size_t MAX_SETTINGS_FILE_BYTES = std::size_t{64} * 1024U;
    static constexpr int MAX_SETTINGS_DEPTH = 4;
    static constexpr std::size_t MAX_SETTINGS_KEYS = 16;

    // The local defaults.
    ServerSettings();

    // The settings file of `dataFolder` (when there is a folder and the file is in it), then
    // "--server URL", "--asset-server URL" and "--ping-target HOST:PORT" (also written
    // "--server=URL"), every other argument left alone. Without an asset server the backend's
    // address serves. GameError naming the option or the file and key for a value that is
    // missing or not usable.
    static ServerSettings fromArguments(const std::vector<std::string>& arguments,
                                        const DataFolder* dataFolder);
    // Reads SETTINGS_FILE of the data folder, when it is there, over these settings: the JSON
    // object {"server": URL, "asset_server": URL, "ping_target": "host:port"} (every member
    // optional). GameError naming the file, and the key (a long one cut short), for a file
    // that is not a readable regular file, is over MAX_SETTINGS_FILE_BYTES, nested deeper than
    // MAX_SETTINGS_DEPTH, has an object of more than MAX_SETTINGS_KEYS keys, or holds
    // something else. The file is only read, never written.
    void readFile(const DataFolder& dataFolder);

    // "http://host[:port][/path]" or https, checked and ending in "/". GameError naming
    // `what` and the text for another scheme, no host, a port outside 1..65535, an IPv6 host
    // without its closing bracket, a query or fragment, blanks or control bytes.
    static std::string baseAddress(std::string_view text, std::string_view what);

    void setServerHost(std::string_view url);
    void setAssetServerHost(std::string_view url);
    // "host:port" with a numeric IPv4 host or a bracketed IPv6 one ("[::1]:53"); GameError
    // for a name, no host or a port outside 1..65535.
    void setPingTarget(std::string_view hostAndPort);

    // The ping target a release build chose with the CMake option INKVALE_PING_TARGET
    // ("HOST:PORT", numeric; a public DNS resolver answers TCP on port 53, which stands in
    // for an ICMP echo); empty when the build chose none, as development builds do.
    [[nodiscard]] static std::string_view builtPingTarget();

    [[nodiscard]] const std::string& serverHost() const { return serverHost_; }
    [[nodiscard]] const std::string& assetServerHost() const;
    // The connectivity probe's target: the one chosen ("ping_target" in the settings file,
    // "--ping-target", else the build's), otherwise the backend's own host and port (the
    // address's port, else 80 for http and 443 for https; "localhost" is 127.0.0.1). A
    // backend named by a host name gives that name, which the probe cannot reach without a
    // lookup: such a backend needs a chosen target.
    [[nodiscard]] const std::string& pingHost() const;
    [[nodiscard]] std::uint16_t pingPort() const;

    // The settings of the current Process: the installed ones, else the defaults.
    static const ServerSettings& current();
    static void install(ServerSettings settings);
    // The backend's base address of the current settings.
    static const std::string& SERVER_HOST() { return current().serverHost(); }

private:
    std::string serverHost_;
    // Empty: the backend's address.
    std::string assetServerHost_;
    struct PingTarget {
        std::string host;
        std::uint16_t port = 0;
    };
    // The backend's host and port, kept with serverHost_.
    PingTarget backend_;
    std::optional<PingTarget> chosenPing_;
};

}  // namespace inkvale
