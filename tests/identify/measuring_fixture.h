#pragma once

// A scan of its own for each test: a quiet conversion state for the input, the import settings at
// their defaults (boards of 3 x 3 to 26 x 26 inches), and a folder for the files measured.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "conversion/input_files.h"
#include "identify/header_scan.h"
#include "identify/import_settings.h"
#include "support/app.h"
#include "support/char_codes.h"

namespace kestrovane::testing {

class MeasuringTest : public ::testing::Test {
  protected:
    MeasuringTest() : c(app), context(limits) {
        app.VerboseMode = KSV_QUIET;
        SetQuietMode(c, true);
    }
    ~MeasuringTest() override { c.input.InputFile.reset(); }

    // The file written into the folder and opened as the input.
    std::string Open(std::string_view content, std::string_view name = "board.gbr") {
        const std::string path = folder.Write(name, content).string();
        EXPECT_TRUE(OpenApertureFile(c, path));
        return path;
    }

    // The record that identifying the content as `type` makes.
    CFileInfo Analyze(CAM_FILE::TYPE type, std::string_view content, std::string_view name = "board.gbr",
                      TranslationMode mode = TranslationMode::Ascii) {
        const std::string path = Open(content, name);
        const std::size_t before = context.m_results.size();
        AnalyzeCamFile(c, context, type, 255, path, mode);
        EXPECT_EQ(context.m_results.size(), before + 1);
        return context.m_results.empty() ? CFileInfo{} : context.m_results.back();
    }

    // Plain text in EBCDIC and in the tape code of EIA RS-244 (line ends become end-of-block codes).
    static std::string ToEbcdic(std::string_view text) {
        std::string out;
        for (const char ch : text)
            out += static_cast<char>(AsciiToEbcdicTable[static_cast<unsigned char>(ch)]);
        return out;
    }
    static std::string ToEia(std::string_view text) {
        std::string out;
        for (const char ch : text)
            out += static_cast<char>(AsciiToEiaTable[static_cast<unsigned char>(ch)]);
        return out;
    }

    CKestrovaneApp app;
    Conversion c;
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context;
    TempFolder folder;
};

}  // namespace kestrovane::testing
