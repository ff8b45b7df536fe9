/*
 * Gives a test a folder of its own on disk, with helpers that write and read whole files byte for
 * byte. The constructor makes the folder and the destructor deletes it, so its paths are of use
 * only while the object lives.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace inkvale::test {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // The process id keeps test programs running at the same time apart, and the counter the
        // folders within one program: the third folder of process 4711 ends in "_4711_3".
        path_ = std::filesystem::temp_directory_path() /
                ("inkvale_store_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // A former process with the same id may have ended without running its destructors and
        // left this folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code remove_all reports file system errors without throwing, as a
        // destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would share one path, and the first to be destroyed would delete the folder under
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return path_ / name;
    }

    static void write(const std::filesystem::path& file, const std::string& contents) {
        // The temporary stream closes at the end of the statement, so the contents are written out
        // before the caller opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

private:
    std::filesystem::path path_;
};

}  // namespace inkvale::test
