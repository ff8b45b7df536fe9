#pragma once

#include <cstddef>
#include <cstdint>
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
    // The connectivity probe knocks on the default backend itself, so development runs and
    // tests never reach past this machine. A release points it at a public address with
    // "ping_target" in the settings file or "--ping-target" (a DNS resolver answers TCP on
    // port 53, which stands in for an ICMP echo).
    static constexpr std::string_view DEFAULT_PING_HOST = "127.0.0.1";
    static constexpr std::uint16_t DEFAULT_PING_PORT = 8730;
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
    // `what` and the text for another scheme, no host, a query or fragment, blanks or
    // control bytes.
    static std::string baseAddress(std::string_view text, std::string_view what);

    void setServerHost(std::string_view url);
    void setAssetServerHost(std::string_view url);
    // "host:port" with a numeric IPv4 host or a bracketed IPv6 one ("[::1]:53"); GameError
    // for a name, no host or a port outside 1..65535.
    void setPingTarget(std::string_view hostAndPort);

    [[nodiscard]] const std::string& serverHost() const { return serverHost_; }
    [[nodiscard]] const std::string& assetServerHost() const;
    [[nodiscard]] const std::string& pingHost() const { return pingHost_; }
    [[nodiscard]] std::uint16_t pingPort() const { return pingPort_; }

    // The settings of the current Process: the installed ones, else the defaults.
    static const ServerSettings& current();
    static void install(ServerSettings settings);
    // The backend's base address of the current settings.
    static const std::string& SERVER_HOST() { return current().serverHost(); }

private:
    std::string serverHost_;
    // Empty: the backend's address.
    std::string assetServerHost_;
    std::string pingHost_;
    std::uint16_t pingPort_;
};

}  // namespace inkvale
