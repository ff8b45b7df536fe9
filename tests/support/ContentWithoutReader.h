#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/GameError.h"

namespace inkvale::test {

// A copy of the shipped content in which the reader scene, the start quest scene and the rating
// scene are the plain scenes of tests/support/fixtures (camera and canvas, no screen behaviours),
// for tests that open and close them without playing a quest or asking a backend: the real
// reader would start and, with no run handed to it, stop the game, and the rating screen's
// behaviours live in a library above these tests. Made once per test program in the temporary
// folder.
inline const std::filesystem::path& contentWithoutReader() {
    namespace fs = std::filesystem;
    // Removed again when the test program ends.
    struct Copy {
        fs::path folder;
        Copy() {
            folder = fs::temp_directory_path() /
                     ("inkvale-content-without-reader-" + std::to_string(::getpid()));
            std::error_code error;
            fs::remove_all(folder, error);
            fs::copy(INKVALE_CONTENT_DIR, folder, fs::copy_options::recursive, error);
            if (!error) {
                fs::copy_file(INKVALE_TEST_SUPPORT_FIXTURES "/QuestSceneWithoutReader.xml",
                              folder / "scenes" / "QuestScene.xml",
                              fs::copy_options::overwrite_existing, error);
            }
            if (!error) {
                fs::copy_file(INKVALE_TEST_SUPPORT_FIXTURES "/RatingSceneWithoutRating.xml",
                              folder / "scenes" / "RatingScene.xml",
                              fs::copy_options::overwrite_existing, error);
            }
            if (!error) {
                fs::copy_file(INKVALE_TEST_SUPPORT_FIXTURES "/StartQuestSceneWithoutReader.xml",
                              folder / "scenes" / "StartQuestScene.xml",
                              fs::copy_options::overwrite_existing, error);
            }
            if (error) {
                std::error_code ignored;
                fs::remove_all(folder, ignored);
                throw GameError("Cannot copy the shipped content to " + folder.string() + ": " +
                                error.message());
            }
        }
        ~Copy() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
    };
    static const Copy copy;
    return copy.folder;
}

}  // namespace inkvale::test
