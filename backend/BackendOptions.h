#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace inkvale::backend {

// The command line of inkvale-backend:
//   --db FILE          the SQLite database (default: backend.sqlite3 in the game's data folder,
//                      $XDG_DATA_HOME/inkvale or ~/.local/share/inkvale)
//   --postgres URL     PostgreSQL instead (a libpq URI or connection string)
//   --listen HOST:PORT the address served (default 127.0.0.1:8730, the game's default backend)
//   --music-dir DIR    the folder of music clips served as the music bundle
//   --help
struct BackendOptions {
    static constexpr std::string_view DEFAULT_LISTEN = "127.0.0.1:8730";
    static constexpr std::string_view DATABASE_FILE_NAME = "backend.sqlite3";

    std::filesystem::path database;
    std::optional<std::string> postgres;
    std::string listen = std::string(DEFAULT_LISTEN);
    std::optional<std::filesystem::path> musicFolder;
    bool help = false;

    // BackendError naming the option for an unknown one, a missing value, or both --db and
    // --postgres; and when no --db is given and no data folder can be chosen.
    static BackendOptions parse(const std::vector<std::string>& arguments);
    // The text --help prints.
    static std::string usage();
};

}  // namespace inkvale::backend
