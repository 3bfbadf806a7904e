/*
 * Tests reading lines from byte streams in plain text, EBCDIC and EIA code, and the scanning and
 * editing of the line just read. The reading functions share a LineInput: they put the line into
 * InputLine, advance InputLineNumber and InputCharCount, and return 0, or -1 at the end. The
 * scanning functions then work on that buffer or move a scan pointer through it. Errors go to the
 * ErrorSink if one is set, for which RecordingSink stands in here. Fixtures are written to a
 * temporary folder and are often read with both a large and a very small buffer, since the result
 * must not depend on it.
 */
#include "support/line_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

using testing::TempFolder;

// Errors of the input, kept for the test to look at. A read error leaves by an exception of its
// own, as the conversion's leaves by its recovery point.
struct RecordingSink final : ErrorSink {
    // Not derived from std::exception, so a catch of this type proves that the error came through
    // the sink and not as an InputReadFailure.
    struct ReadFailure {
        unsigned lineNumber;
        std::string path;
    };
    // Holds strings of its own, because the text arrives as a pointer to a line buffer that later
    // reads overwrite.
    struct LineErrorSeen {
        unsigned code;
        unsigned lineNumber;
        std::string text;
        std::string path;
    };

    // The path that errors of InputFile are expected to carry. It differs from the name of the
    // file really opened, so the tests can tell which of the two was reported.
    std::string aperturePath = "C:\\LISTS\\BOARD.APT";
    std::vector<LineErrorSeen> lineErrors;

    // An implementation must not return, as the attribute promises; leaving by an exception
    // fulfils that.
    [[noreturn]] void ReadFailed(unsigned lineNumber, const std::string& path) override {
        throw ReadFailure{lineNumber, path};
    }
    void LineError(unsigned code, unsigned lineNumber, const char* lineText,
                   const std::string& path) override {
        lineErrors.push_back({code, lineNumber, lineText, path});
    }
    const std::string& AperturePath() const override { return aperturePath; }
};

// The smallest buffer a stream takes: lines then run across its refills.
constexpr std::size_t SmallestBuffer = 16;

// Writes the content under the same name each time, so a second call in one folder replaces the
// file. The check is an EXPECT because the ASSERT macros cannot be used in a function that returns
// a value.
std::unique_ptr<InputStream> OpenFixture(const TempFolder& folder, std::string_view content,
                                         std::size_t bufferSize = 65536) {
    auto stream = InputStream::Open(folder.Write("input.txt", content).string(), bufferSize);
    EXPECT_NE(stream, nullptr);
    return stream;
}

// Every line that `read` yields until it gives -1.
template <typename Read>
std::vector<std::string> ReadAll(LineInput& in, Read read) {
    std::vector<std::string> lines;
    while (read() == 0) {
        // Copies the line, since the next read reuses the buffer.
        lines.emplace_back(in.InputLine);
        // Keeps a reader that does not reach its end from looping forever.
        if (lines.size() > 1000)
            break;
    }
    // The read that reports the end must also clear the line, so no stale text is left for the
    // scanning functions.
    EXPECT_STREQ(in.InputLine, "");
    return lines;
}

// One input with its expected lines. `charCount` counts the characters kept after translation, not
// those in the lines: "A\r\nB\rC\nD" gives 8 although its lines hold 7, because the LF behind a CR
// is counted and then swallowed. Dropped bytes and Ctrl-Z do not count.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::uint32_t charCount;
};

// Plain text, through ReadInputLine and through ReadStreamLine in plain mode alike.
TEST(LineInput, ReadsPlainTextLines) {
    // In the last case the CRs stand at offsets 15 and 31, the ends of the first two 16-byte
    // refills, so the reader has to remember a CR across a refill. A literal with a NUL inside
    // needs its length given, or the string would end there.
    const LineCase cases[] = {
        {"CR LF, CR and LF each end one line", "A\r\nB\rC\nD", {"A\n", "B\n", "C\n", "D"}, 8},
        {"three LF lines", "one\ntwo\nthree\n", {"one\n", "two\n", "three\n"}, 14},
        {"empty file", "", {}, 0},
        {"LF CR is a line end and then an empty line", "a\n\rb", {"a\n", "\n", "b"}, 4},
        {"CR CR gives two line ends", "a\r\rb", {"a\n", "\n", "b"}, 4},
        {"bytes from 128 up and NUL disappear", std::string("x\xE4y\xB0\0z\n", 7), {"xyz\n"}, 4},
        {"high bytes between CR and LF", "a\r\x90\nb", {"a\n", "b"}, 4},
        {"Ctrl-Z ends the text", "a\nb\x1A\nc\n", {"a\n", "b"}, 3},
        {"Ctrl-Z right after CR", "a\r\x1A\nb", {"a\n"}, 2},
        // With the smallest buffer, each CR is the last byte of a refill and its LF the first of
        // the next.
        {"line ends at the edges of a buffer",
         "0123456789abcde\r\n0123456789abcd\r\nxyz\n",
         {"0123456789abcde\n", "0123456789abcd\n", "xyz\n"},
         37},
    };
    TempFolder folder;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineInput in;
        in.InputFile = OpenFixture(folder, c.bytes);
        EXPECT_EQ(ReadAll(in, [&] { return ReadInputLine(in); }), c.lines);
        // The read that finds the end counts as well, so the number is one more than the lines:
        // three lines leave 4.
        EXPECT_EQ(in.InputLineNumber, c.lines.size() + 1);
        EXPECT_EQ(in.InputCharCount, c.charCount);
        // The end stays the end, also after Ctrl-Z.
        EXPECT_EQ(ReadInputLine(in), -1);

        LineInput other;
        auto stream = OpenFixture(folder, c.bytes);
        EXPECT_EQ(ReadAll(other, [&] { return ReadStreamLine(other, *stream, "x", TranslationMode::Ascii); }),
                  c.lines);
        EXPECT_EQ(other.InputCharCount, c.charCount);

        // The same bytes with the smallest buffer must give the same lines and the same count.
        LineInput small;
        small.InputFile = OpenFixture(folder, c.bytes, SmallestBuffer);
        EXPECT_EQ(ReadAll(small, [&] { return ReadInputLine(small); }), c.lines);
        EXPECT_EQ(small.InputCharCount, c.charCount);
    }
}

TEST(LineInput, CutsLongLinesAt500Characters) {
    TempFolder folder;
    // The 600 x's are cut into 500 and 100, and the line end goes with the second piece. Exactly
    // 500 y's fill the buffer without their line end, which then comes back as a line of its own.
    const std::vector<std::string> expected = {std::string(500, 'x'), std::string(100, 'x') + "\n",
                                               std::string(500, 'y'), "\n", "end"};
    for (const std::size_t bufferSize : {std::size_t{65536}, SmallestBuffer}) {
        SCOPED_TRACE(bufferSize);
        LineInput in;
        in.InputFile =
            OpenFixture(folder, std::string(600, 'x') + "\n" + std::string(500, 'y') + "\nend", bufferSize);
        EXPECT_EQ(ReadAll(in, [&] { return ReadInputLine(in); }), expected);
        // Pieces count as lines: five of them and the read at the end make 6, although the file
        // has just three lines.
        EXPECT_EQ(in.InputLineNumber, 6u);
    }
}

// A line that drops a long run of bytes (a disk image, a file of zeros) reads the same again from
// the same place: after a rewind and from a stream opened anew, in each code and with high bytes
// kept or not; the stream then stands where the first read left it.
TEST(LineInput, LongRunsOfDroppedBytesReadTheSameAgain) {
    const std::string nuls(200000, '\0');
    const std::string high(100000, '\xE4');
    struct RunCase {
        const char* name;
        std::string bytes;
        TranslationMode mode;
        // Affects bytes from 128 up; zeros are dropped either way, as the fourth case shows.
        bool keepHighBytes;
        std::vector<std::string> lines;
    };
    const RunCase cases[] = {
        {"zeros alone", nuls, TranslationMode::Ascii, false, {}},
        {"zeros, then lines",
         nuls + "ab\r\nc\n" + nuls + "d",
         TranslationMode::Ascii,
         false,
         {"ab\n", "c\n", "d"}},
        {"zeros and high bytes", nuls + high + "x\ry" + high, TranslationMode::Ascii, false, {"x\n", "y"}},
        {"high bytes kept",
         nuls + "x" + high.substr(0, 3) + "\n" + nuls,
         TranslationMode::Ascii,
         true,
         {"x\xE4\xE4\xE4\n"}},
        {"a run behind a CR", "a\r" + nuls + "b\n", TranslationMode::Ascii, false, {"a\n", "b\n"}},
        {"EBCDIC codes without a character",
         nuls + std::string(100000, '0') + "\xC1\xC2\x25\xF1",
         TranslationMode::Ebcdic,
         false,
         {"AB\n", "1"}},
    };
    // What one pass over a stream yields. The position after each line is kept so that a pass
    // which gives the right lines but leaves the stream elsewhere is still noticed.
    struct Reading {
        std::vector<std::string> lines;
        std::vector<std::uint64_t> positions;
        std::uint32_t lineNumber = 0;
        std::uint32_t charCount = 0;
        // Lets one EXPECT_EQ compare the four fields together.
        bool operator==(const Reading&) const = default;
    };
    TempFolder folder;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("dropped.bin", c.bytes).string();
        LineInput in;
        in.KeepHighBytes = c.keepHighBytes;
        // The three passes below share one LineInput, so whatever it keeps from an earlier pass
        // must not change a later one.
        const auto readAll = [&](InputStream& stream) {
            Reading reading;
            RewindStream(in, stream);
            // The character count is taken as a difference, so the check does not rely on a rewind
            // clearing it.
            const std::uint32_t before = in.InputCharCount;
            while (ReadStreamLine(in, stream, "x", c.mode) == 0) {
                reading.lines.emplace_back(in.InputLine);
                reading.positions.push_back(stream.Position());
            }
            EXPECT_STREQ(in.InputLine, "");
            EXPECT_TRUE(stream.AtEnd());
            reading.lineNumber = in.InputLineNumber;
            reading.charCount = in.InputCharCount - before;
            return reading;
        };
        const auto first = InputStream::Open(path);
        // The first pass is checked against the table and then serves as the measure for the other
        // two.
        const Reading expected = readAll(*first);
        EXPECT_EQ(expected.lines, c.lines);
        EXPECT_EQ(readAll(*first), expected);
        // A second stream on the same file, while the first is still open, has to read the same
        // from its own start.
        const auto second = InputStream::Open(path);
        EXPECT_EQ(readAll(*second), expected);
    }
}

TEST(LineInput, ReadsEbcdicAndEiaLines) {
    // Raw codes and the lines they decode to. In the third case the code behind the CR is no LF,
    // so it is pushed back and must decode again to the same character. Zeros vanish in EBCDIC but
    // become blanks in EIA. In the parity case two codes that differ in bit 0x10 read alike, and
    // both 0x80 and 0x90 end a line. The last case uses a mode that has no name, which falls back
    // to plain text and drops the high byte.
    const struct {
        const char* name;
        TranslationMode mode;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"EBCDIC letters, LF and digit", TranslationMode::Ebcdic, "\xC1\xC2\x25\xF1", {"AB\n", "1"}},
        {"EBCDIC CR LF is one line end", TranslationMode::Ebcdic, "\x81\x0D\x25\x82", {"a\n", "b"}},
        {"EBCDIC CR, then a character pushed back in EBCDIC",
         TranslationMode::Ebcdic,
         "\x5C\x0D\x4B\x7E",
         {"*\n", ".="}},
        {"EBCDIC Gerber parameter",
         TranslationMode::Ebcdic,
         "\x6C\xC6\xE2\xD3\xC1\xE7\xF2\xF4\xE8\xF2\xF4\x5C\x6C\x25",
         {"%FSLAX24Y24*%\n"}},
        {"EIA drill coordinate, parity bits set and clear",
         TranslationMode::Eia,
         "\x37\x01\x6B\x15\x28\x40\x02\x80",
         {"X1.5Y-2\n"}},
        {"EBCDIC unmapped codes and NUL vanish; Ctrl-Z is data",
         TranslationMode::Ebcdic,
         std::string("\xC1\xFF\x00\x1A\xC2", 5),
         {"AB"}},
        {"EIA parity bit ignored, end of block ends the line",
         TranslationMode::Eia,
         "\x61\x71\x80\x20\x30\x90",
         {"AA\n", "00\n"}},
        {"EIA NUL and unknown codes are blanks",
         TranslationMode::Eia,
         std::string("\x01\x00\xA5\x6B\x02", 5),
         {"1  .2"}},
        {"other modes read as plain text", static_cast<TranslationMode>(7), "G01\r\nX1\xC1", {"G01\n", "X1"}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineInput in;
        auto stream = OpenFixture(folder, c.bytes);
        EXPECT_EQ(ReadAll(in, [&] { return ReadStreamLine(in, *stream, "tape", c.mode); }), c.lines);
    }
}

// Whatever a code decodes to reads back as itself once it is pushed back.
TEST(LineInput, PushedBackCharactersReadAgainAsThemselves) {
    // Holds each byte value once, so the loop below meets every code of each mode.
    std::string every(256, '\0');
    for (int b = 0; b < 256; ++b)
        every[static_cast<std::size_t>(b)] = static_cast<char>(b);
    TempFolder folder;
    for (const TranslationMode mode :
         {TranslationMode::Ascii, TranslationMode::Ebcdic, TranslationMode::Eia}) {
        LineInput in;
        auto stream = OpenFixture(folder, every);
        for (int c = GetTranslatedChar(in, *stream, mode); c >= 0; c = GetTranslatedChar(in, *stream, mode)) {
            // The character is pushed back in its decoded form, so it has to be turned into a code
            // of the mode that decodes to it again.
            UngetTranslatedChar(in, static_cast<char>(c), *stream, mode);
            EXPECT_EQ(GetTranslatedChar(in, *stream, mode), c) << "mode " << static_cast<int>(mode);
        }
        // Plain text stops at Ctrl-Z and leaves the stream in front of it, at offset 0x1A, so a
        // later read meets it again. The other two modes treat it as data and read all 256 bytes.
        EXPECT_EQ(stream->Position(), mode == TranslationMode::Ascii ? 0x1Au : 256u);
    }
    // The result is a raw code of the given mode, not a decoded character: 0x5C is the code that
    // reads as '*' in EBCDIC above.
    EXPECT_EQ(EndOfBlockChar(TranslationMode::Ebcdic), '\x5C');
    EXPECT_EQ(EndOfBlockChar(TranslationMode::Eia), '\x80');
    EXPECT_EQ(EndOfBlockChar(TranslationMode::Ascii), '*');
}

TEST(LineInput, ReadErrorGoesToTheSinkOrThrows) {
    // Reading this file fails at its first byte on Linux.
    auto failing = [] { return InputStream::Open("/proc/self/mem"); };
    // Where the file cannot be opened there is nothing to test, so the test is skipped instead of
    // failed.
    if (failing() == nullptr)
        GTEST_SKIP() << "no file that fails to read";

    RecordingSink sink;
    LineInput in;
    in.errors = &sink;
    in.InputFile = failing();
    try {
        ReadInputLine(in);
        // Reached only if the call returns, which would mean that the error got lost.
        ADD_FAILURE() << "the read error was not reported";
    } catch (const RecordingSink::ReadFailure& failure) {
        // The line number goes up before the read, so a failure on the first line reports 1. The
        // path is the sink's AperturePath, not the name of the opened file.
        EXPECT_EQ(failure.lineNumber, 1u);
        EXPECT_EQ(failure.path, sink.aperturePath);
    }

    auto stream = failing();
    in.InputLineNumber = 6;
    try {
        ReadStreamLine(in, *stream, "drill.txt", TranslationMode::Eia);
        ADD_FAILURE() << "the read error was not reported";
    } catch (const RecordingSink::ReadFailure& failure) {
        // The number goes on from 6 to 7, and the path is the one passed to ReadStreamLine.
        EXPECT_EQ(failure.lineNumber, 7u);
        EXPECT_EQ(failure.path, "drill.txt");
    }

    // Without a sink the failure is thrown as InputReadFailure, and its message names the file
    // that was opened.
    LineInput bare;
    bare.InputFile = failing();
    try {
        SkipInputLines(bare, 3);
        ADD_FAILURE() << "the read error was not reported";
    } catch (const InputReadFailure& failure) {
        EXPECT_EQ(failure.lineNumber(), 1u);
        EXPECT_STREQ(failure.what(), "Error reading line 1 in /proc/self/mem.");
    }
}

TEST(LineInput, SkipsAndRewinds) {
    TempFolder folder;
    LineInput in;
    in.InputFile = OpenFixture(folder, "one\ntwo\nthree");

    // A count of zero or less reads nothing and still succeeds.
    EXPECT_EQ(SkipInputLines(in, 0), 0);
    EXPECT_EQ(SkipInputLines(in, -2), 0);
    EXPECT_EQ(in.InputLineNumber, 0u);
    EXPECT_EQ(SkipInputLines(in, 2), 0);
    // The last line skipped stays in InputLine, so skipping one line works like reading one.
    EXPECT_STREQ(in.InputLine, "two\n");
    EXPECT_EQ(SkipInputLines(in, 1), 0);
    // A last line without a line end is still a line; only the next read reports the end.
    EXPECT_STREQ(in.InputLine, "three");
    EXPECT_EQ(SkipInputLines(in, 1), -1);
    EXPECT_STREQ(in.InputLine, "");
    EXPECT_EQ(in.InputLineNumber, 4u);

    RewindInput(in);
    EXPECT_EQ(in.InputLineNumber, 0u);
    EXPECT_EQ(SkipInputLines(in, 5), -1);
    // Skipping stops at the first failed read: three lines and the end make 4, not the 5 asked
    // for.
    EXPECT_EQ(in.InputLineNumber, 4u);

    // With a null stream only the line number is reset. The file still stands at its end, so it
    // needs the second rewind before "one" can be read again.
    RewindStream(in, nullptr);
    EXPECT_EQ(in.InputLineNumber, 0u);
    RewindStream(in, *in.InputFile);
    EXPECT_EQ(ReadInputLine(in), 0);
    EXPECT_STREQ(in.InputLine, "one\n");

    LineInput none;
    // Without a file the rewind does nothing and a read reports the end, yet the line number still
    // goes up.
    RewindInput(none);
    EXPECT_EQ(ReadInputLine(none), -1);
    EXPECT_EQ(none.InputLineNumber, 1u);
}

TEST(LineInput, ReadsLinesToCR) {
    TempFolder folder;
    LineInput in;
    // Only CR ends a line here, and it is stored as LF. An LF in the data is an ordinary
    // character, so "ab\ncd" stays one line. The limit of 500 holds here too: 501 z's give a full
    // piece and then "z\n".
    auto stream = OpenFixture(folder, "ab\ncd\r" + std::string(501, 'z') + "\rlast");
    const std::vector<std::string> expected = {"ab\ncd\n", std::string(500, 'z'), "z\n", "last"};
    EXPECT_EQ(ReadAll(in, [&] { return ReadLineToCR(in, *stream); }), expected);
    EXPECT_EQ(in.InputLineNumber, 5u);
}

TEST(LineScanning, MatchesKeywords) {
    // Leading blanks and tabs are skipped, case is ignored, and the result points right behind the
    // keyword. A word that merely begins with the keyword matches too: "ABC" with "ab" leaves "C".
    // Callers that need whole words must look at what follows. An empty keyword matches at the
    // first character that is not blank.
    const struct {
        const char* text;
        const char* keyword;
        const char* rest;  // null: no match
    } cases[] = {
        {"  format 2.4", "FORMAT", " 2.4"},
        {"FORM", "FORMAT", nullptr},
        {"ABC", "ab", "C"},
        {"\t x", "", "x"},
        {"", "A", nullptr},
        {"Xformat", "format", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* match = MatchKeyword(c.text, c.keyword);
        if (c.rest == nullptr) {
            EXPECT_EQ(match, nullptr);
        } else {
            ASSERT_NE(match, nullptr);
            EXPECT_STREQ(match, c.rest);
        }
    }
    LineInput in;
    std::strcpy(in.InputLine, " UNITS INCH\n");
    // The result points into InputLine itself, here behind the blank and the 5 letters of UNITS,
    // and is valid only until the line changes.
    EXPECT_EQ(MatchLineKeyword(in, "units"), in.InputLine + 6);
}

TEST(LineScanning, ReadsNumbersAndSkips) {
    LineInput in;
    // A letter ends a number, so "0x4" gives 0 and then 4, while "1e3" is read with its exponent
    // as 1000.
    char text[] = "X-1.5Y2 0x4 1e3 . 7";
    in.NumberScanPointer = text;
    // Signs are skipped, numbers are decimal only.
    for (const double expected : {1.5, 2.0, 0.0, 4.0, 1000.0, 0.0})
        EXPECT_EQ(NextNumber(in), expected);
    // A '.' without digits stays where it is.
    EXPECT_EQ(*in.NumberScanPointer, '.');
    // The caller has to step over the lone '.' itself; without that, further calls would keep
    // returning 0.
    in.NumberScanPointer += 1;
    EXPECT_EQ(NextNumber(in), 7.0);
    EXPECT_EQ(*in.NumberScanPointer, '\0');
    // 0 is returned for a real zero and for no number alike, so only the pointer tells them apart.
    EXPECT_EQ(NextNumber(in), 0.0);

    char line[] = "D10 -.5 abc";
    // The sign is passed over, so "-.5" is found at its dot. When nothing is found, the result
    // points to the end of the text and is not null.
    EXPECT_STREQ(SkipToNumber(line + 3), ".5 abc");
    EXPECT_STREQ(SkipToLetter(line + 1), "abc");
    EXPECT_STREQ(SkipToNumber("abc"), "");
    // A byte from 128 up is no letter.
    EXPECT_STREQ(SkipToLetter("1.5 \xC4"), "");
    EXPECT_TRUE(IsDigitOrDot("."));
    EXPECT_FALSE(IsDigitOrDot("-"));
    EXPECT_EQ(SafeStrtod(nullptr), 0.0);
    EXPECT_EQ(SafeStrtod(" 2.5mm"), 2.5);
    EXPECT_EQ(SafeAtoi(nullptr), 0);
    EXPECT_EQ(SafeAtoi("-12x"), -12);
}

TEST(LineScanning, EditsTextInPlace) {
    // An array and not a pointer to a literal, since the functions write into it. The byte E4
    // stays as it is because only ASCII letters are raised.
    char text[] = "round 0.05 \xE4z";
    EXPECT_STREQ(UpperCaseText(text), "ROUND 0.05 \xE4Z");
    BlanksToUnderscores(text);
    EXPECT_STREQ(text, "ROUND_0.05_\xE4Z");

    // Just the last extension goes, and a dot in a folder name, before either kind of separator,
    // does not start one.
    const struct {
        const char* path;
        const char* cut;
    } paths[] = {
        {"C:\\jobs\\top.gbr", "C:\\jobs\\top"},
        {"jobs.v2\\top", "jobs.v2\\top"},
        {"jobs.v2/top", "jobs.v2/top"},
        {"noextension", "noextension"},
        {"a.b.c", "a.b"},
    };
    for (const auto& p : paths) {
        std::string path = p.path;
        CutPathExtension(path.data());
        // The cut is made in the characters, so the string object keeps its old size; the
        // comparison has to go by c_str().
        EXPECT_STREQ(path.c_str(), p.cut);
    }

    LineInput in;
    std::strcpy(in.InputLine, " \t D10 ROUND\t\n");
    TrimInputLineLeft(in);
    EXPECT_STREQ(in.InputLine, "D10 ROUND\t\n");
    StripInputLineNewline(in);
    EXPECT_STREQ(in.InputLine, "D10 ROUND\t");
    // Without a line end the call changes nothing, so the tab at the end is kept.
    StripInputLineNewline(in);
    EXPECT_STREQ(in.InputLine, "D10 ROUND\t");

    EXPECT_EQ(TextAfter("Layer: TOP", ": "), "TOP");
    // This search respects case, unlike MatchKeyword, and text that is not found gives an empty
    // result.
    EXPECT_EQ(TextAfter("Layer: TOP", "layer"), "");
}

TEST(LineScanning, SkipsPastACharacterOrReportsIt) {
    RecordingSink sink;
    LineInput in;
    in.errors = &sink;
    in.InputLineNumber = 12;
    std::strcpy(in.InputLine, "X100Y200D02*\n");
    in.LineScanPointer = in.InputLine + 1;

    EXPECT_EQ(SkipPastLineChar(in, 4, 'y'), 0);  // absent in lower case: the upper-case form
    EXPECT_STREQ(in.LineScanPointer, "200D02*\n");
    EXPECT_EQ(SkipPastLineChar(in, 4, '*'), 0);
    EXPECT_STREQ(in.LineScanPointer, "\n");
    EXPECT_TRUE(sink.lineErrors.empty());

    // The search goes forward from the scan pointer, so the X at the start is no longer found. The
    // pointer stays where it was.
    EXPECT_EQ(SkipPastLineChar(in, 5, 'x'), -1);
    EXPECT_STREQ(in.LineScanPointer, "\n");
    // A NUL is refused although each line ends in one; accepting it would put the pointer past the
    // text.
    EXPECT_EQ(SkipPastLineChar(in, 5, '\0'), -1);
    ASSERT_EQ(sink.lineErrors.size(), 2u);
    EXPECT_EQ(sink.lineErrors[0].code, 5u);
    EXPECT_EQ(sink.lineErrors[0].lineNumber, 12u);
    // The whole line is reported, not just the rest behind the scan pointer.
    EXPECT_EQ(sink.lineErrors[0].text, "X100Y200D02*\n");
    EXPECT_EQ(sink.lineErrors[0].path, sink.aperturePath);

    // Without a sink a failure just returns -1. The scan pointer was not set here, so a new
    // LineInput starts at the beginning of its line.
    LineInput quiet;
    std::strcpy(quiet.InputLine, "abc");
    EXPECT_EQ(SkipPastLineChar(quiet, 4, 'b'), 0);
    EXPECT_STREQ(quiet.LineScanPointer, "c");
    EXPECT_EQ(SkipPastLineChar(quiet, 4, 'q'), -1);
}

TEST(LineScanning, WaitsForAConsoleLine) {
    std::istringstream console("yes\n" + std::string(100, 'n') + "\nnext\n");
    WaitForConsoleLine(console);
    EXPECT_EQ(console.peek(), 'n');
    WaitForConsoleLine(console);
    std::string rest;
    std::getline(console, rest);
    // One call takes at most 79 characters, so 100 - 79 = 21 are left of the long line.
    EXPECT_EQ(rest, std::string(21, 'n'));
    WaitForConsoleLine(console);
    WaitForConsoleLine(console);  // at the end: returns at once
    EXPECT_TRUE(console.eof());
}

}  // namespace
}  // namespace kestrovane
