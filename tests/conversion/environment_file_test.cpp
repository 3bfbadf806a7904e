/*
 * Checks how the environment file is put together: a header that is held back until something is
 * written, one record per line, and a closing trailer with the layer list. The written mark in the
 * current format decides whether the header is still due, so tests clear it when they want the
 * header to appear. Separate tests cover the Gerber parameter lines, the closing of the
 * conversion's files and the cancel mark.
 */
#include "conversion/environment_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/temp_folder.h"
#include "writer_fixture.h"

namespace kestrovane {
namespace {

using testing::TempFolder;
using testing::WriterTest;

class EnvironmentFile : public WriterTest {};

TEST_F(EnvironmentFile, HeaderPrecedesTheFirstLineOnceAndLinesEndInCrLf) {
    c.out.CurrentGerberFormat.written = 0;
    // The return value counts only the formatted line, 12 characters with its newline; neither the
    // header nor the added carriage return is included.
    EXPECT_EQ(WriteEnvironmentLine(c, "%u %u %g %g\n", 10u, 0u, 0.05, 0.0), 12);
    WriteEnvironmentLine(c, "%u %u %g %g\n", 11u, 1u, 0.06, 0.0);
    EXPECT_EQ(c.out.CurrentGerberFormat.written, 1);
    // The file is read through its path while still open, so buffered text has to reach it first.
    c.out.OutputFile->Flush();
    EXPECT_EQ(TempFolder::Read(EnvironmentPath()),
              "[<4\r\nin.pho\r\n3 6 11\r\n10 0 0.05 0\r\n11 1 0.06 0\r\n");
}

// A suppressed line must not use up the header, or the first line really written later would lack
// it.
TEST_F(EnvironmentFile, QuietModeOrNoOutputWritesNothingAndLeavesTheHeaderFlag) {
    c.out.CurrentGerberFormat.written = 0;
    SetQuietMode(c, true);
    EXPECT_EQ(WriteEnvironmentLine(c, "%u 0 0 0\n", 10u), 0);
    WriteEnvironmentTrailer(c);
    SetQuietMode(c, false);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(c.out.CurrentGerberFormat.written, 0);

    c.out.OutputFile.reset();
    EXPECT_EQ(WriteEnvironmentLine(c, "%u 0 0 0\n", 10u), 0);
    EXPECT_EQ(c.out.CurrentGerberFormat.written, 0);
}

// The name arrives as an argument and is copied as it is. Used as a format, its %s and %n would
// reach for arguments that nobody passed.
TEST_F(EnvironmentFile, TextOfTheFileIsNeverAFormat) {
    WriteEnvironmentLine(c, "%u 14 0.1 %d <%s> 0.1 0.1 \n", 10u, 1, "50%s%n");
    EXPECT_EQ(Written(), "10 14 0.1 1 <50%s%n> 0.1 0.1 \n");
}

TEST_F(EnvironmentFile, TrailerWithoutLayersIsSixLines) {
    WriteEnvironmentTrailer(c);
    EXPECT_EQ(Written(), "0\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n");
}

// Layer lines go between the two zero lines that open an empty trailer. The %d in a layer name
// must come out unchanged.
TEST_F(EnvironmentFile, TrailerListsTheLayersInOrder) {
    LayerListNode top;
    top.index = 1;
    top.colour = 1;
    std::strcpy(top.name, "TOP");
    LayerListNode bottom;
    bottom.index = 2;
    bottom.colour = 7;
    bottom.type = 3;
    std::strcpy(bottom.name, "BOT%d");
    c.units.LayerList = {top, bottom};
    WriteEnvironmentTrailer(c);
    EXPECT_EQ(Written(), "0\n1 1 1 TOP 0 1\n2 7 3 BOT%d 0 2\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n");

    FreeLayerList(c);
    EXPECT_TRUE(c.units.LayerList.empty());
}

TEST_F(EnvironmentFile, AReadWithoutRecordsStillGetsItsHeaderBeforeTheTrailer) {
    c.out.CurrentGerberFormat.written = 0;
    c.out.CurrentGerberFormat.gerberName = "art01.gbr";
    c.out.CurrentGerberFormat.flags = 15;
    c.out.CurrentGerberFormat.integerDigits = 2;
    c.out.CurrentGerberFormat.decimalDigits = 4;
    WriteEnvironmentTrailer(c);
    const std::string text = Written();
    EXPECT_EQ(text, "[<4\nart01.gbr\n2 4 15\n0\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n");
    // Under the 80 bytes (CR LF counted) that a list with apertures reaches.
    EXPECT_LT(c.out.OutputFile->BytesWritten(), 80u);
}

TEST(GerberFormatHeader, FlagsAndDigitsGiveTheParameterLines) {
    struct Case {
        std::uint8_t flags;
        unsigned integerDigits, decimalDigits;
        const char* expected;
    };
    // Bit 1 selects L over T, bit 2 A over I, and bit 4 MM over IN; 11 and 3 give the same
    // letters, so bit 8 plays no part here.
    const Case cases[] = {
        {11, 3, 6, "*%FSLAX36Y36*%\r\n%MOIN*%\r\n"},
        {0, 2, 4, "*%FSTIX24Y24*%\r\n%MOIN*%\r\n"},
        {4, 4, 4, "*%FSTIX44Y44*%\r\n%MOMM*%\r\n"},
        {3, 2, 5, "*%FSLAX25Y25*%\r\n%MOIN*%\r\n"},
    };
    const TempFolder dir;
    for (const Case& k : cases) {
        const std::string path = (dir.path() / "header.gbr").string();
        auto file = OutputFile::Open(path);
        ASSERT_NE(file, nullptr);
        GerberFormat format;
        format.flags = k.flags;
        format.integerDigits = k.integerDigits;
        format.decimalDigits = k.decimalDigits;
        WriteGerberFormatHeader(format, *file);
        // Closing first makes the content complete before it is read back.
        ASSERT_TRUE(file->Close());
        EXPECT_EQ(TempFolder::Read(path), k.expected) << int(k.flags);
    }
}

// Closing also resets the line number, and the line written just before must have reached the
// disk.
TEST_F(EnvironmentFile, CloseConversionFilesClosesEverything) {
    c.input.InputLineNumber = 12;
    c.input.InputFile = InputStream::Open(EnvironmentPath());
    WriteEnvironmentLine(c, "10 0 0.05 0\n");
    CloseConversionFiles(c);
    EXPECT_EQ(c.input.InputLineNumber, 0u);
    EXPECT_EQ(c.input.InputFile, nullptr);
    EXPECT_EQ(c.out.OutputFile, nullptr);
    EXPECT_EQ(c.errors.ErrorOutputFile, nullptr);
    EXPECT_EQ(WithoutCr(TempFolder::Read(EnvironmentPath())), "10 0 0.05 0\n");
}

TEST_F(EnvironmentFile, ProgressCancelledIsReadFromTheMark) {
    EXPECT_FALSE(IsProgressCancelled(c));
    c.readers.ProgressCancelled = 1;
    EXPECT_TRUE(IsProgressCancelled(c));
}

}  // namespace
}  // namespace kestrovane
