// Data blocks of Gerber files and the coordinate tokens in them.

#include "identify/block_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion/errors.h"
#include "identify/measuring_fixture.h"

namespace kestrovane::testing {
namespace {

// Adds to the measuring fixture a helper that turns a text into the list of its blocks, so that a
// test can state a whole file and its expected blocks in one line.
class BlockReaderTest : public MeasuringTest {
  protected:
    std::vector<std::string> Blocks(std::string_view content, bool starBlocks,
                                    TranslationMode mode = TranslationMode::Ascii) {
        Open(content);
        std::vector<std::string> blocks;
        while (ReadDataBlock(c, mode, starBlocks))
            blocks.emplace_back(c.input.InputLine);
        // The end of the input must leave the line empty, or a caller could take the last block
        // for a new one.
        EXPECT_STREQ(c.input.InputLine, "");
        return blocks;
    }
};

TEST_F(BlockReaderTest, StarBlocksIgnoreLineEndsAndTakeTheClosingPercent) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Blocks("X100Y200*\r\nX300Y400*", true), (V{"X100Y200", "X300Y400"}));
    // The '%' after a '*' goes with the block it closes; otherwise the second block would read
    // "%%MOIN". Blanks are dropped even inside a comment, and a block split by a line end is
    // joined: "X1 Y", "2D01" becomes "X1Y2D01".
    EXPECT_EQ(Blocks("%FSLAX24Y24*%\n%MOIN*%\nG04 a comment *\nX1 Y\r\n2D01*", true),
              (V{"%FSLAX24Y24", "%MOIN", "G04acomment", "X1Y2D01"}));
    // A last block without its '*' still counts; NULs vanish.
    EXPECT_EQ(Blocks(std::string("X1\0Y2*X3", 8), true), (V{"X1Y2", "X3"}));
    EXPECT_EQ(Blocks(ToEbcdic("X1Y2*\nX3*"), true, TranslationMode::Ebcdic), (V{"X1Y2", "X3"}));
}

TEST_F(BlockReaderTest, LineBlocksKeepTheirStarsAndSkipEmptyLines) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Blocks("X1Y2*\r\n\r\nX3\n\nX4", false), (V{"X1Y2*", "X3", "X4"}));
    // A tape ends its blocks with its end-of-block code.
    EXPECT_EQ(Blocks(ToEia("X12Y34\nT1\n"), false, TranslationMode::Eia), (V{"X12Y34", "T1"}));
}

// Reads the same content twice, once with ReadDataBlock alone and once with TakeBufferedBlock
// first, and demands the same blocks and the same counters from both.
TEST_F(BlockReaderTest, BlocksTakenWhereTheyStandAreTheBlocksRead) {
    // Larger than the input's buffer, so that blocks and "*%" straddle its end; with blanks, line
    // ends of every kind and bytes from 128 up inside some blocks.
    std::string content;
    for (int i = 0; content.size() < 700000; ++i) {
        switch (i % 7) {
            case 0:
                content += "%FSLAX24Y24*%\r\n";
                break;
            case 1:
                content += "X" + std::to_string(i * 37) + "Y-" + std::to_string(i) + "D01*\n";
                break;
            case 2:
                content += " G01 X1 Y2 *";
                break;
            case 3:
                content += "D10*\r";
                break;
            case 4:
                // The hexadecimal escape ends at the 'Y', which is no hexadecimal digit, so
                // exactly one byte from 128 up lies inside the block.
                content += std::string("X1\xE4Y2*\n\n");
                break;
            case 5:
                // For i = 5 this gives "%ADD15C,0.05*%". No line end follows, so the next block
                // begins directly after the "*%".
                content += "%ADD" + std::to_string(i % 90 + 10) + "C,0.0" + std::to_string(i) + "*%";
                break;
            default:
                content += "G04 comment " + std::string(i % 40, 'c') + "*\n";
                break;
        }
    }
    std::vector<std::string> read;
    Open(content);
    // Both passes start their counters at zero after opening the input, so that the totals can be
    // compared at the end.
    c.input.InputCharCount = 0;
    c.input.InputLineNumber = 0;
    while (ReadDataBlock(c, TranslationMode::Ascii, true))
        read.emplace_back(c.input.InputLine);
    const std::uint32_t charsRead = c.input.InputCharCount;
    const std::uint32_t linesRead = c.input.InputLineNumber;

    std::vector<std::string> taken;
    Open(content);
    c.input.InputCharCount = 0;
    c.input.InputLineNumber = 0;
    BufferedBlock view;
    int buffered = 0;
    for (;;) {
        // A refusal does not mean the end: the same block must then still be there for
        // ReadDataBlock, and the input has ended only when both give nothing. A refusal that
        // consumed characters would make the two lists differ.
        if (TakeBufferedBlock(c, view)) {
            ++buffered;
            // The letters found on the way are those of the block.
            const std::string text(view.begin, view.end);
            // The view is only a pair of pointers, so the block is copied into a string to give
            // the letter search a terminated text.
            const BlockLetters letters(text.c_str());
            for (int letter = 1; letter < BlockLetters::Count; ++letter) {
                // The two texts lie at different addresses, so offsets from their starts are
                // compared; -1 stands for a letter that does not occur.
                const auto place = [](const char* at, const char* start) { return at ? at - start : -1; };
                ASSERT_EQ(place(view.letters.at[letter], view.begin), place(letters.at[letter], text.c_str()))
                    << text;
            }
            taken.emplace_back(view.begin, view.end);
        } else if (ReadDataBlock(c, TranslationMode::Ascii, true, view.letters)) {
            // On this path the text is in the input line; the view contributes only its letters.
            taken.emplace_back(c.input.InputLine);
        } else {
            break;
        }
    }
    EXPECT_EQ(taken, read);
    // Without this check the test would also pass if every block had come through ReadDataBlock.
    EXPECT_GT(buffered, 0);
    EXPECT_EQ(c.input.InputCharCount, charsRead);
    EXPECT_EQ(c.input.InputLineNumber, linesRead);
}

// The limit is 499 characters: a block that reaches 500 throws, whether or not its '*' comes next,
// and the short block before it is still delivered.
TEST_F(BlockReaderTest, ABlockOf500CharactersEndsTheRun) {
    Open("X1*" + std::string(500, '1') + "*X2*");
    ASSERT_TRUE(ReadDataBlock(c, TranslationMode::Ascii, true));
    EXPECT_STREQ(c.input.InputLine, "X1");
    EXPECT_THROW(ReadDataBlock(c, TranslationMode::Ascii, true), ConversionAbortJump);
    Open(std::string(499, '1') + "*");
    EXPECT_TRUE(ReadDataBlock(c, TranslationMode::Ascii, true));
    EXPECT_EQ(std::string(c.input.InputLine).size(), 499u);
    // A blank that is dropped shifts the runs of eight, so that one of them fills the block.
    Open("1234 " + std::string(600, '1') + "*");
    EXPECT_THROW(ReadDataBlock(c, TranslationMode::Ascii, true), ConversionAbortJump);
    // Four digits and 496 ones make the 500 characters at which reading stops; they are still in
    // the line after the exception.
    EXPECT_EQ(std::string(c.input.InputLine), "1234" + std::string(496, '1'));
}

TEST_F(BlockReaderTest, EndOfBlockFoundInTheFirst400Lines) {
    struct Case {
        std::string content;
        TranslationMode mode;
        bool star;
    };
    std::string late;
    for (int i = 0; i < 400; ++i)
        late += "X1Y1\n";
    const Case cases[] = {
        {"G04 x*\nX1Y1D01*\n", TranslationMode::Ascii, true},
        {"X1Y1D01\nX2Y2D01\n", TranslationMode::Ascii, false},
        {late + "X2Y2*\n", TranslationMode::Ascii, false},
        {late.substr(5) + "X2Y2*\n", TranslationMode::Ascii, true},
        {ToEbcdic("G04 x*\nX1Y1D01*\n"), TranslationMode::Ebcdic, true},
        {ToEbcdic("X1Y1\\\n"), TranslationMode::Ebcdic, false},
        {ToEia("X1Y1\nX2\n"), TranslationMode::Eia, false},
    };
    for (const Case& k : cases) {
        Open(k.content);
        // True means that blocks end with a star, false that they end with the line; this is the
        // value that ReadDataBlock takes as its last flag in the tests above.
        EXPECT_EQ(FindBlockEnd(c, k.mode), k.star) << k.content.substr(0, 20);
    }
}

TEST(NumberTokenTest, TokensAndDigits) {
    struct Case {
        const char* text;  // the letter first
        std::string_view token;
        int digits;
    };
    // The count is the length of the token without its leading sign, so a point or a later sign
    // counts too: "+00.50" gives 5 and "12-3" gives 4. Blanks between the letter and the number
    // are skipped.
    const Case cases[] = {
        {"X-1234Y", "-1234", 4}, {"Y  +00.50D01", "+00.50", 5}, {"X", "", 0},
        {"XD01", "", 0},         {"I12-3J", "12-3", 4},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TakeNumberAfterLetter(k.text), k.token) << k.text;
        EXPECT_EQ(CountDigits(TakeNumberAfterLetter(k.text)), k.digits) << k.text;
    }
    // A token is cut at 200 characters, here from 300 digits.
    EXPECT_EQ(TakeNumberAfterLetter(std::string(300, '1').insert(0, "X").c_str()).size(), 200u);

    LineInput in;
    std::strcpy(in.InputLine, "X100Y-20*");
    in.LineScanPointer = in.InputLine;
    // Each call steps over the letter under the scan pointer and leaves the pointer behind the
    // number, so repeated calls walk along the line.
    EXPECT_EQ(TakeNumberToken(in), "100");
    EXPECT_EQ(*in.LineScanPointer, 'Y');
    EXPECT_EQ(TakeNumberToken(in), "-20");
    EXPECT_EQ(*in.LineScanPointer, '*');
}

TEST(NumberTokenTest, OmittedTrailingZerosArePadded) {
    CFileInfo trailing;
    trailing.m_zeroMode = CFileInfo::TrailingZerosOmitted;
    CFileInfo leading;
    // The last argument is the full width of a coordinate. Two digits of four get two zeros, 12 to
    // 1200; a sign does not count towards the width, longer tokens stay as they are, and a decimal
    // point prevents padding.
    EXPECT_EQ(ParseCoordinateToken("12", trailing, 4), 1200);
    EXPECT_EQ(ParseCoordinateToken("-12", trailing, 4), -1200);
    EXPECT_EQ(ParseCoordinateToken("12345", trailing, 4), 12345);
    EXPECT_EQ(ParseCoordinateToken("", trailing, 3), 0);
    EXPECT_EQ(ParseCoordinateToken("12", leading, 4), 12);
    EXPECT_EQ(ParseCoordinateToken("1.5", trailing, 6), 1.5);
}

TEST(NumberTokenTest, ScaleByTheNumberFormat) {
    CFileInfo r;
    r.m_intDigits = 2;
    r.m_decDigits = 4;
    r.m_zeroMode = CFileInfo::TrailingZerosOmitted;
    EXPECT_DOUBLE_EQ(r.ScaleCoordinate(123456, 6), 12.3456);
    // With trailing zeros omitted the point is placed from the left: four digits less two integer
    // digits leave two decimals, 12.34. In the next two modes the length does not matter and four
    // decimals give 0.1234.
    EXPECT_DOUBLE_EQ(r.ScaleCoordinate(1234, 4), 12.34);
    r.m_zeroMode = CFileInfo::LeadingZerosOmitted;
    EXPECT_DOUBLE_EQ(r.ScaleCoordinate(1234, 4), 0.1234);
    r.m_zeroMode = CFileInfo::NoZerosOmitted;
    EXPECT_DOUBLE_EQ(r.ScaleCoordinate(1234, 9), 0.1234);
    r.m_zeroMode = CFileInfo::ExplicitDecimalPoint;
    EXPECT_DOUBLE_EQ(r.ScaleCoordinate(1.25, 9), 1.25);
    // A mode outside the named ones scales to 0 instead of passing the value through.
    r.m_zeroMode = static_cast<CFileInfo::ZeroMode>(7);
    EXPECT_EQ(r.ScaleCoordinate(1.25, 9), 0);
}

TEST(NumberTokenTest, AxisTokensShowTheZeros) {
    LineInput in;
    CFileInfo absolute;
    CoordinateScanState s;
    // Every line is searched for both axes, 0 for X and 1 for Y, and the scan state carries over
    // from one call to the next.
    const auto collect = [&](const char* line, const CFileInfo& record) {
        std::strcpy(in.InputLine, line);
        CollectAxisToken(in, s, 0, record);
        CollectAxisToken(in, s, 1, record);
    };
    collect("X0120Y0", absolute);
    EXPECT_EQ(s.xToken.view(), "0120");
    EXPECT_TRUE(s.leadingZero);
    EXPECT_TRUE(s.trailingZero);
    EXPECT_FALSE(s.decimalPoint);
    EXPECT_EQ(s.longest, 4);
    // Only the Y token "0" counts as zero; "0120" is the one non-zero token, although it begins
    // and ends with a zero.
    EXPECT_EQ(s.zeroCount, 1u);
    EXPECT_EQ(s.nonZeroCount, 1u);
    collect("Y-1.5", absolute);
    EXPECT_EQ(s.xToken.view(), "0120");  // kept: absolute
    EXPECT_EQ(s.yToken.view(), "-1.5");
    EXPECT_TRUE(s.decimalPoint);
    CFileInfo incremental;
    incremental.m_absolute = false;
    collect("Y2", incremental);
    // In incremental data an axis that the line leaves out has not moved, so its earlier token
    // must not remain.
    EXPECT_EQ(s.xToken.view(), "");
    s.Clear();
    EXPECT_EQ(s.longest, 0);
    EXPECT_FALSE(s.leadingZero);
    EXPECT_EQ(s.yToken.view(), "");
}

}  // namespace
}  // namespace kestrovane::testing
