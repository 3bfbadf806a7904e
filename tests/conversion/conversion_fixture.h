#pragma once

// A conversion of its own for each test, in a folder of its own, with the current directory put
// back afterwards (a conversion moves it to the aperture file's folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <kestrovane/kestrovane.h>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "support/app.h"
#include "support/temp_files.h"

namespace kestrovane::testing {

class ConversionTest : public ::testing::Test {
  protected:
    ConversionTest() : c(app), previousFolder(std::filesystem::current_path()) {}
    ~ConversionTest() override { std::filesystem::current_path(previousFolder); }

    // The error files of conversions that are still in the private temp folder.
    static int ErrorFilesLeft() {
        const std::filesystem::path folder = GetProgramTempFolder();
        int count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".err")
                ++count;
        }
        return count;
    }

    CKestrovaneApp app;
    Conversion c;
    TempFolder folder;
    IMPORT_APERTURE_INFO info;

  private:
    std::filesystem::path previousFolder;
};

}  // namespace kestrovane::testing
