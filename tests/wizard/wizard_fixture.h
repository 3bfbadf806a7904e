#pragma once

// A conversion, a folder and a settings store of its own for each test, with the current
// directory put back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "support/app.h"
#include "support/private_registry_fixture.h"

namespace kestrovane::testing {

class WizardTest : public PrivateRegistry {
  protected:
    WizardTest() : c(app), previousFolder_(std::filesystem::current_path()) {}
    ~WizardTest() override { std::filesystem::current_path(previousFolder_); }

    std::string Path(std::string_view name) const { return (folder.path() / name).string(); }

    CKestrovaneApp app;
    Conversion c;

  private:
    std::filesystem::path previousFolder_;
};

}  // namespace kestrovane::testing
