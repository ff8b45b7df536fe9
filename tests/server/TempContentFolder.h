/*
 * Gives tests a real folder on disk: the constructor makes it, addFile and addDirectory fill it
 * through pathOf, and root() hands it to the code that reads it. A path taken from the object
 * leads nowhere once the object is gone.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace inkvale::test {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Paths given to it are UTF-8 and relative to the folder.
class TempContentFolder {
public:
    TempContentFolder() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() /
                ("inkvale-content-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
    }
    ~TempContentFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    [[nodiscard]] std::filesystem::path pathOf(std::string_view relative) const {
        // Going through u8string makes the bytes read as UTF-8, whatever the platform's narrow
        // encoding. An absolute path would replace root_.
        return root_ / std::filesystem::path(std::u8string(relative.begin(), relative.end()));
    }

    void addFile(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path path = pathOf(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened ends here too, since writing leaves the stream failed.
        if (!out) {
            throw std::runtime_error("Cannot write test file " + path.string());
        }
    }

    void addDirectory(std::string_view relative) const {
        std::filesystem::create_directories(pathOf(relative));
    }

private:
    std::filesystem::path root_;
};

}  // namespace inkvale::test
