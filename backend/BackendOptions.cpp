/*
 * Turns the command line into a BackendOptions value. parse() reads the arguments left to right,
 * then checks combinations once all are known, and only then falls back to a default database
 * path. Bad input ends in a BackendError whose message names the option or the missing setting.
 */
#include "BackendOptions.h"

#include <cstdlib>

#include "BackendError.h"

namespace inkvale::backend {

namespace {

// The game's default data folder, where the embedded database lives unless told otherwise.
std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base(xdg);
        // A relative XDG_DATA_HOME is passed over and HOME is tried next, so the database's place
        // does not depend on the working directory by way of that variable.
        if (base.is_absolute()) {
            return base / "inkvale";
        }
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "inkvale";
    }
    throw BackendError(
        "Cannot choose the data folder for the database: neither XDG_DATA_HOME "
        "(absolute) nor HOME is set; give one with --db FILE");
}

}  // namespace

std::string BackendOptions::usage() {
    // The defaults are written out here by hand, so a change to DEFAULT_LISTEN or
    // DATABASE_FILE_NAME has to be repeated in this text.
    return "Usage: inkvale-backend [--db FILE | --postgres URL] [--listen HOST:PORT] "
           "[--music-dir DIR]\n"
           "  --db FILE          SQLite database (default: backend.sqlite3 in the game's data "
           "folder)\n"
           "  --postgres URL     PostgreSQL, e.g. postgresql://inkvale@127.0.0.1:5432/inkvale\n"
           "  --listen HOST:PORT address to serve (default 127.0.0.1:8730)\n"
           "  --music-dir DIR    folder of .ogg/.wav clips served as the music bundle\n";
}

BackendOptions BackendOptions::parse(const std::vector<std::string>& arguments) {
    BackendOptions options;
    bool databaseGiven = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        // Moves index onto the value, so the loop does not read it as an option. Whatever follows
        // is taken as it is: "--db --help" names a file "--help".
        const auto value = [&]() -> std::string {
            if (index + 1 >= arguments.size()) {
                throw BackendError("Option " + argument + " needs a value after it");
            }
            return arguments[++index];
        };
        if (argument == "--db") {
            options.database = value();
            databaseGiven = true;
        } else if (argument == "--postgres") {
            options.postgres = value();
        } else if (argument == "--listen") {
            options.listen = value();
        } else if (argument == "--music-dir") {
            options.musicFolder = std::filesystem::path(value());
        } else {
            throw BackendError("Unknown option \"" + argument + "\"; see --help");
        }
    }
    if (databaseGiven && options.postgres) {
        throw BackendError("Give --db or --postgres, not both");
    }
    // The default is worked out only when it is needed, so --postgres and --help work even where
    // no data folder can be chosen.
    if (!databaseGiven && !options.postgres && !options.help) {
        options.database = defaultDataFolder() / DATABASE_FILE_NAME;
    }
    return options;
}

}  // namespace inkvale::backend
