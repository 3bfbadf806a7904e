#pragma once

// The one current text line of a conversion or scan, and the readers that fill it.
//
// Every reader reads text the same way: one line at a time into `InputLine`, which it then
// examines in place. CR, LF and CR LF each end a line; a line is cut at 500 characters, and the
// rest of it is what the next read returns. Plain text drops bytes from 128 up and ends at Ctrl-Z;
// EBCDIC and EIA RS-244 streams are decoded byte by byte (see char_codes.h). NUL is dropped in
// every code. Nothing here allocates.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/input_stream.h"
#include "support/char_codes.h"
#include "support/error_sink.h"

namespace kestrovane {

inline constexpr std::size_t InputLineCapacity = 500;

// A line read that took many bytes for few characters: a run of NUL (or, in plain text, of bytes
// from 128 up) that the line drops, as in a disk image or a file of zeros. Every test that looks
// at such a file from its start reads the same line again; the second read takes what the first
// found instead of reading the run once more.
struct LongLineRead {
    FileIdentity file;
    std::uint64_t start = 0;  // the stream's position before the read
    std::uint64_t end = 0;    // and after it
    TranslationMode mode = TranslationMode::Ascii;
    bool keepHighBytes = false;
    bool crEndsOnly = false;
    bool atEnd = false;  // the read met the end of the file
    int result = -1;
    std::uint32_t charCount = 0;  // what the read added to InputCharCount
    char line[InputLineCapacity + 1] = {};
};

struct LineInput {
    // The current line: at most 500 characters, then the '\n' that ended it when one did.
    char InputLine[InputLineCapacity + 1] = {};
    // Counts every read, also the one that meets the end of the file; 0 after a rewind or open.
    std::uint32_t InputLineNumber = 0;
    // Characters taken from streams by the line readers, less those dropped or pushed back.
    std::uint32_t InputCharCount = 0;
    // The current input file, or none.
    std::unique_ptr<InputStream> InputFile;
    // Where NextNumber reads next.
    char* NumberScanPointer = nullptr;
    // Scan position inside InputLine of the block and header scanners and of SkipPastLineChar.
    char* LineScanPointer = nullptr;
    // Set by a ColumnField when a line is too short for its column or the column holds no number.
    bool FieldError = false;
    // Receives error 3 and the errors of SkipPastLineChar; set by whoever owns the input.
    ErrorSink* errors = nullptr;
    // Plain text keeps its bytes from 128 up while set: the frame characters and umlauts of lists
    // written on DOS (code page 437). Set it through HighBytesKept.
    bool KeepHighBytes = false;
    // ReadInputLine finds the end of InputFile at this offset: a guess sets it where nothing that
    // a step of its looks for follows, so that the step stops there and not at the file's end.
    std::uint64_t InputEnd = UINT64_MAX;
    // Rewinds of InputFile that leave InputEnd as it is; the one after them sets it to
    // InputEndBehindRewinds, and every later one clears it.
    unsigned InputEndRewinds = 0;
    std::uint64_t InputEndBehindRewinds = UINT64_MAX;
    // The last long line reads, taken again by a read that starts where one of them started.
    LongLineRead LongReads[4];
    unsigned NextLongRead = 0;
};

// Plain text read through `in` keeps its bytes from 128 up for as long as this object lives; the
// previous setting comes back afterwards, also when a read error or a conversion's end unwinds.
class HighBytesKept {
  public:
    explicit HighBytesKept(LineInput& in) : in_(in), previous_(in.KeepHighBytes) { in.KeepHighBytes = true; }
    ~HighBytesKept() { in_.KeepHighBytes = previous_; }
    HighBytesKept(const HighBytesKept&) = delete;
    HighBytesKept& operator=(const HighBytesKept&) = delete;

  private:
    LineInput& in_;
    bool previous_;
};

// A read error of a line reader when no ErrorSink is set.
class InputReadFailure : public std::runtime_error {
  public:
    InputReadFailure(unsigned lineNumber, const std::string& path);
    unsigned lineNumber() const { return lineNumber_; }
    const std::string& path() const { return path_; }

  private:
    unsigned lineNumber_;
    std::string path_;
};

// ---- Line reading ----

// The next line of `in.InputFile` in plain text: 0 when a line was read (possibly empty, possibly
// cut), -1 at the end of the file (or when no file is open) with InputLine empty. A read error
// goes to `in.errors->ReadFailed` with the aperture file's path and does not return.
int ReadInputLine(LineInput& in);
// The same for any open stream in any code; `name` is quoted in a read error.
int ReadStreamLine(LineInput& in, InputStream& stream, const std::string& name, TranslationMode mode);
// Reads and drops n lines of InputFile; 0 when all were read (the last stays in InputLine), -1 as
// soon as a read finds nothing. n of 0 or less reads nothing and yields 0.
int SkipInputLines(LineInput& in, int n);
// Reads characters up to the next CR, which is consumed (LF is an ordinary character here), and
// ends the text with '\n'. A line is cut at 500 characters, like the other readers'; text that the
// end of the file ends carries no '\n'. 0 when a line was read, -1 at the end of the file.
int ReadLineToCR(LineInput& in, InputStream& stream);

// Back to the start of InputFile when one is open; InputLineNumber := 0 in any case. Moves the
// InputEnd of a guess's step on to InputEndBehindRewinds once its rewinds are used up.
void RewindInput(LineInput& in);
// Back to the start of the stream (when not null); InputLineNumber := 0 in any case.
void RewindStream(LineInput& in, InputStream* stream);
void RewindStream(LineInput& in, InputStream& stream);

// The next character of the stream decoded (0 to 255), -1 at the end of the file or on an error.
// Plain text skips bytes from 128 up (unless `in.KeepHighBytes`) and ends at Ctrl-Z (which stays
// unread, so that every later read ends there too).
int GetTranslatedChar(LineInput& in, InputStream& stream, TranslationMode mode);
// Copies to `out` the bytes that plain text keeps, all but NUL and the bytes from 128 up, in their
// order (line ends and Ctrl-Z among them); the number copied. `out` holds `bytes.size()` at least.
std::size_t KeepPlainCharacters(std::string_view bytes, char* out);
// Takes the bytes that come next in a plain or EBCDIC stream and decode to NUL, as many calls of
// GetTranslatedChar would return them (each counted in InputCharCount), for a reader that drops
// them; the number taken. Nothing in EIA RS-244, where no code decodes to NUL.
std::size_t SkipBufferedNuls(LineInput& in, InputStream& stream, TranslationMode mode);
// Pushes a decoded character back onto the stream, encoded again in the stream's code.
void UngetTranslatedChar(LineInput& in, char c, InputStream& stream, TranslationMode mode);

// ---- Scanning ----
//
// Letters, digits and white space are those of the C locale; bytes from 0x80 up are never letters
// or white space.

// Skips leading white space of text, then compares keyword without regard to case: the position
// behind the keyword, or null when a character differs or the text ends first. No word boundary
// is tested ("AB" matches "ABC"); an empty keyword gives the first character that is not blank.
const char* MatchKeyword(const char* text, const char* keyword);
char* MatchKeyword(char* text, const char* keyword);
// MatchKeyword on InputLine.
char* MatchLineKeyword(LineInput& in, const char* keyword);

// *p is '0' to '9' or '.'.
bool IsDigitOrDot(const char* p);
// The first digit or '.' of text; its terminating NUL when there is none.
const char* SkipToNumber(const char* text);
char* SkipToNumber(char* text);
// The first ASCII letter of text; its terminating NUL when there is none.
const char* SkipToLetter(const char* text);
char* SkipToLetter(char* text);

// From NumberScanPointer: skips everything that is not a digit or '.' (signs too: "-2.5" reads as
// 2.5), reads a number and leaves NumberScanPointer behind it. A '.' without digits reads as 0 and
// leaves the pointer on the '.'; callers that loop over numbers stop by their own count.
double NextNumber(LineInput& in);
// 0 for a null pointer, else the number at text (decimal, as StrToD / AtoI read it).
double SafeStrtod(const char* text);
int SafeAtoi(const char* text);

// Upper-cases 'a' to 'z' in place; returns text.
char* UpperCaseText(char* text);
// Replaces every blank by '_' in place.
void BlanksToUnderscores(char* text);
// Cuts path at its last '.' when no path separator ('\\' or '/') follows it.
void CutPathExtension(char* path);

// Removes the '\n' at the end of InputLine, if there is one.
void StripInputLineNewline(LineInput& in);
// Removes the leading blanks and tabs of InputLine, moving the rest to the front.
void TrimInputLineLeft(LineInput& in);

// Searches the text at LineScanPointer (InputLine when it is null) for c, and when it is absent
// for its upper-case form. Found: LineScanPointer moves just behind it, 0. Absent: error
// `errorNumber` is reported for the current line of the aperture file, -1.
int SkipPastLineChar(LineInput& in, unsigned errorNumber, char c);

// The text behind the first occurrence of marker (case-sensitive); "" when it does not
// occur.
std::string TextAfter(std::string_view text, std::string_view marker);

// Reads one line of standard input (at most 79 characters) and drops it.
void WaitForConsoleLine();
void WaitForConsoleLine(std::istream& input);

}  // namespace kestrovane
