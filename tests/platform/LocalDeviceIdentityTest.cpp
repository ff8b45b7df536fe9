/*
 * Gives LocalDeviceIdentity files with various contents and checks which text, if any, comes back
 * as the machine id. Each row sets up the same path anew in a temporary folder and reads it
 * through a fresh object. A folder in place of the file is tried last.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/LocalDeviceIdentity.h"

namespace inkvale::test {
namespace {

TEST(LocalDeviceIdentityTest, TheFirstLineOfAReadableFileUnderTheBound) {
    TempFolder temp;
    // No contents means that no file is written, and no machineId that none is expected. An id can
    // be present and still empty, as for a file that starts with a line break.
    const struct {
        const char* why;
        std::optional<std::string> contents;
        std::optional<std::string> machineId;
    } table[] = {
        {"the system's form", "0123456789abcdef0123456789abcdef\n",
         "0123456789abcdef0123456789abcdef"},
        {"as written, blanks and case kept", " ABC \nsecond line", " ABC "},
        {"no line break at the end", "abc", "abc"},
        {"an empty file", "", std::nullopt},
        {"an empty first line", "\nabc", ""},
        {"over the bound", std::string(LocalDeviceIdentity::MAX_MACHINE_ID_BYTES + 1, 'a'),
         std::nullopt},
        {"no file", std::nullopt, std::nullopt},
    };
    for (const auto& row : table) {
        const std::filesystem::path file = temp / "machine-id";
        // Without this the "no file" row would find the oversized file of the row before it and
        // pass for the wrong reason.
        std::filesystem::remove(file);
        if (row.contents) {
            TempFolder::write(file, *row.contents);
        }
        EXPECT_EQ(LocalDeviceIdentity(file).machineId(), row.machineId) << row.why;
    }
    std::filesystem::create_directories(temp / "folder-id");
    EXPECT_EQ(LocalDeviceIdentity(temp / "folder-id").machineId(), std::nullopt)
        << "a folder is no id";
}

}  // namespace
}  // namespace inkvale::test
