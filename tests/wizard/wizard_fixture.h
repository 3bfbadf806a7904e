#pragma once

// A conversion, a folder and a settings store of its own for each test, with the current
// directory put back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "support/app.h"

namespace kestrovane::testing {

class WizardTest : public ::testing::Test {
  protected:
    WizardTest() : c(app), previousFolder_(std::filesystem::current_path()) {}
    ~WizardTest() override { std::filesystem::current_path(previousFolder_); }

    void SetUp() override {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = config != nullptr;
        savedConfig_ = hadConfig_ ? config : "";
        setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
    }
    void TearDown() override {
        if (hadConfig_)
            setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Text with LF line ends turned into CR LF, as text files are written.
    static std::string Crlf(std::string_view text) {
        std::string out;
        for (const char ch : text) {
            if (ch == '\n')
                out += '\r';
            out += ch;
        }
        return out;
    }

    std::string Path(std::string_view name) const { return (folder.path() / name).string(); }

    CKestrovaneApp app;
    Conversion c;
    TempFolder folder;

  private:
    std::filesystem::path previousFolder_;
    bool hadConfig_ = false;
    std::string savedConfig_;
};

}  // namespace kestrovane::testing
