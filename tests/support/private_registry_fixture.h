#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/temp_folder.h"

namespace kestrovane::testing {

// A test with a settings store of its own: XDG_CONFIG_HOME points into a new folder while it runs.
class PrivateRegistry : public ::testing::Test {
  protected:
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

    TempFolder folder;

  private:
    bool hadConfig_ = false;
    std::string savedConfig_;
};

}  // namespace kestrovane::testing
