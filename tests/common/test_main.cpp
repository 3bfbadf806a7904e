// The main of every test program. Each program gets a settings store and a temporary directory of
// its own, under a folder that is removed at the end, and runs windows on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/temp_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const kestrovane::testing::TempFolder home;
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("TMPDIR", (home.path() / "tmp").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::create_directories(home.path() / "config");
    std::filesystem::create_directories(home.path() / "tmp");
    return RUN_ALL_TESTS();
}
