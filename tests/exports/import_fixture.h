#pragma once

// What the tests of the aperture import share: a fresh module state, a folder for the lists, and
// the current directory put back (a conversion moves into the list's folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <kestrovane/kestrovane.h>

#include "common/temp_folder.h"
#include "exports/module.h"
#include "platform/files.h"
#include "support/temp_files.h"
#include "wizard/layout_matching.h"
#include "wizard/wizard_template.h"

namespace kestrovane::testing {

// A list of the "Ap Source 7" format in mils, and the environment file it gives.
inline constexpr const char* kMilsList =
    "Aperture Table - Dimensions in mils\r\n"
    "D10 ROUND 10\r\n"
    "D11 RECTANGLE 60 40\r\n";
// The same list with the column heading that tells the format apart when the list is guessed.
inline constexpr const char* kGuessableMilsList =
    "Aperture Table - Dimensions in mils\r\n"
    "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\r\n"
    "D10 ROUND 10\r\n"
    "D11 RECTANGLE 60 40\r\n";
inline constexpr const char* kMilsEnvironment =
    "[<4\r\nin.pho\r\n3 6 11\r\n"
    "10 0 0.01 0\r\n"
    "11 2 0.06 0.04\r\n"
    "0\r\n0\r\n18688 20736 20224\r\n1.0 1.0 0.0005\r\n0 0\r\n]\r\n";

// The record as the host fills it for a single import, without a parameter list.
inline IMPORT_APERTURE_INFO SingleImport() {
    IMPORT_APERTURE_INFO info;
    info.wildcardImport = 0;
    info.gerberFlags = 11;
    info.integerDigits = 3;
    info.decimalDigits = 6;
    info.previousSourceId = 255;
    info.params = nullptr;
    return info;
}
// The same with a parameter list, which must outlive the record.
inline IMPORT_APERTURE_INFO SingleImport(const std::string& params) {
    IMPORT_APERTURE_INFO info = SingleImport();
    info.params = params.c_str();
    return info;
}
IMPORT_APERTURE_INFO SingleImport(std::string&& params) = delete;

// A saved wizard layout that reads kMilsList: fields separated by blanks from the second line on,
// code, shape word, X and Y, in mils. With guess strings it is found by them (guess mode 1).
inline CWizardTemplate MilsLayout(std::vector<std::string> guessStrings = {}) {
    CWizardTemplate t;
    t.unitsIndex = 1;
    t.startLine = 2;
    t.space = 1;
    t.consecutiveAsOne = 1;
    t.textQualifier = "{none}";
    t.dCodeField = 1;
    t.shapeField = 2;
    t.xField = 3;
    t.yField = 4;
    t.shapeWords = {"ROUND", "RECTANGLE"};
    t.shapeNames = {"Round", "Rectangle"};
    t.guessMode = guessStrings.empty() ? 0 : 1;
    t.guessStrings = std::move(guessStrings);
    return t;
}

class ImportTest : public ::testing::Test {
  protected:
    // No wizard directory, whatever an earlier test of the program stored.
    ImportTest() : previousFolder_(std::filesystem::current_path()) {
        SetWizardDirectory(module_.theApp, "");
    }
    ~ImportTest() override { std::filesystem::current_path(previousFolder_); }

    // A list written into the test's folder; its path as the host passes it.
    std::string WriteList(const std::string& name, const std::string& content) const {
        return folder_.Write(name, content).string();
    }
    std::filesystem::path EnvironmentFile() const { return folder_.path() / "__wtmp__.env"; }
    // A wizard directory of the test's own, made the stored one, with the layouts given.
    std::filesystem::path UseLayouts(
        const std::vector<std::pair<std::string, CWizardTemplate>>& layouts) const {
        const std::filesystem::path directory = folder_.path() / "layouts";
        std::filesystem::create_directories(directory);
        for (const auto& [name, layout] : layouts)
            folder_.Write("layouts/" + name + ".wzd", WizardTemplateText(layout));
        EXPECT_TRUE(SetWizardDirectory(module_.theApp, directory.string()));
        return directory;
    }
    // The error files left in the program's temporary folder.
    static std::vector<std::string> ErrorFilesLeft() {
        std::vector<std::string> left;
        const std::filesystem::path folder = GetProgramTempFolder();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".err")
                left.push_back(entry.path().filename().string());
        }
        return left;
    }

    ExportsModule module_;
    TempFolder folder_;

  private:
    std::filesystem::path previousFolder_;
};

}  // namespace kestrovane::testing
