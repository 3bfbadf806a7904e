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

namespace kestrovane::testing {

// A list of the "Ap Source 7" format in mils, and the environment file it gives.
inline constexpr const char* kMilsList =
    "Aperture Table - Dimensions in mils\r\n"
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

// What the wizard was asked to run, through the conversion's hook.
struct WizardCall {
    bool called = false;
    bool openSaved = false;
    std::string typeName;
};
inline WizardCall& LastWizardCall() {
    static WizardCall call;
    return call;
}
inline bool RecordWizardCall(Conversion& /*c*/, bool openSaved, const std::string& typeName) {
    LastWizardCall() = {true, openSaved, typeName};
    return true;
}

class ImportTest : public ::testing::Test {
  protected:
    ImportTest() : previousFolder_(std::filesystem::current_path()) { LastWizardCall() = {}; }
    ~ImportTest() override { std::filesystem::current_path(previousFolder_); }

    // A list written into the test's folder; its path as the host passes it.
    std::string WriteList(const std::string& name, const std::string& content) const {
        return folder_.Write(name, content).string();
    }
    std::filesystem::path EnvironmentFile() const { return folder_.path() / "__wtmp__.env"; }
    // The error files left in the program's temporary folder.
    static std::vector<std::string> ErrorFilesLeft() {
        std::vector<std::string> left;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "Quandrivel";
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
