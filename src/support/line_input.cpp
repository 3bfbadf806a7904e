#include "support/line_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <istream>
#include <string_view>

#include "support/numbers.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr int CtrlZ = 0x1A;

[[noreturn]] void ReportReadFailure(LineInput& in, const std::string& path) {
    if (in.errors != nullptr)
        in.errors->ReadFailed(in.InputLineNumber, path);
    throw InputReadFailure(in.InputLineNumber, path);
}

// The plain-text bytes that a line keeps as they are: all but the line ends, NUL, Ctrl-Z and the
// bytes from 128 up.
constexpr std::array<bool, 256> MakeOrdinaryPlainBytes() {
    std::array<bool, 256> ordinary{};
    for (int byte = 1; byte < 128; ++byte)
        ordinary[byte] = byte != '\n' && byte != '\r' && byte != CtrlZ;
    return ordinary;
}
constexpr std::array<bool, 256> OrdinaryPlainBytes = MakeOrdinaryPlainBytes();

// What ends a line: CR, LF and CR LF; or CR alone, LF being an ordinary character.
enum class LineEnds { CrOrLf, Cr };

// One line of `stream` into InputLine, with '\n' for its end; NUL is dropped; a line is cut at 500
// characters. `pathOf` names the file in a read error.
template <LineEnds ends, typename PathOf>
int ReadLine(LineInput& in, InputStream& stream, TranslationMode mode, PathOf pathOf) {
    constexpr bool lfEnds = ends == LineEnds::CrOrLf;
    in.InputLineNumber += 1;
    char* const line = in.InputLine;
    std::size_t count = 0;
    line[0] = '\0';
    const bool plain = lfEnds && mode != TranslationMode::Ebcdic && mode != TranslationMode::Eia;
    for (;;) {
        if (plain) {
            // Every line of a file passes here: the ordinary bytes that stand in the buffer are
            // copied at once, with the LF or CR LF behind them when it stands there too. Any other
            // byte goes through the decoding alone.
            const std::string_view buffered = stream.Buffered();
            const std::size_t limit = std::min(buffered.size(), InputLineCapacity - count);
            std::size_t n = 0;
            while (n < limit && OrdinaryPlainBytes[static_cast<unsigned char>(buffered[n])])
                ++n;
            // A line cut at its 500th character leaves its line end for the next read.
            std::size_t lineEnd = 0;
            if (count + n < InputLineCapacity && n < buffered.size()) {
                if (buffered[n] == '\n')
                    lineEnd = 1;
                else if (buffered[n] == '\r' && n + 1 < buffered.size() && buffered[n + 1] == '\n')
                    lineEnd = 2;
            }
            if (n > 0)
                std::memcpy(line + count, buffered.data(), n);
            count += n;
            in.InputCharCount += static_cast<std::uint32_t>(n + lineEnd);
            stream.Skip(n + lineEnd);
            if (lineEnd > 0) {
                line[count] = '\n';
                line[count + 1] = '\0';
                return 0;
            }
            if (count == InputLineCapacity) {
                line[count] = '\0';
                return 0;
            }
        }
        const int c = GetTranslatedChar(in, stream, mode);
        if (c < 0)
            break;
        if (lfEnds && c == '\r') {
            const int next = GetTranslatedChar(in, stream, mode);
            if (next >= 0 && next != '\n')
                UngetTranslatedChar(in, static_cast<char>(next), stream, mode);
        }
        if (c == '\r' || (lfEnds && c == '\n')) {
            line[count] = '\n';
            line[count + 1] = '\0';
            return 0;
        }
        if (c == '\0') {
            in.InputCharCount -= 1;
            continue;
        }
        line[count++] = static_cast<char>(c);
        if (count == InputLineCapacity) {
            line[count] = '\0';
            return 0;
        }
    }
    if (stream.Failed())
        ReportReadFailure(in, pathOf());
    line[count] = '\0';
    return count > 0 ? 0 : -1;
}

}  // namespace

InputReadFailure::InputReadFailure(unsigned lineNumber, const std::string& path)
    : std::runtime_error(FormatString("Error reading line %u in %s.", lineNumber, path)),
      lineNumber_(lineNumber),
      path_(path) {}

int ReadInputLine(LineInput& in) {
    if (!in.InputFile) {
        in.InputLineNumber += 1;
        in.InputLine[0] = '\0';
        return -1;
    }
    InputStream& stream = *in.InputFile;
    return ReadLine<LineEnds::CrOrLf>(
        in, stream, TranslationMode::Ascii, [&in, &stream]() -> const std::string& {
            return in.errors != nullptr ? in.errors->AperturePath() : stream.Path();
        });
}

int ReadStreamLine(LineInput& in, InputStream& stream, const std::string& name, TranslationMode mode) {
    return ReadLine<LineEnds::CrOrLf>(in, stream, mode, [&name]() -> const std::string& { return name; });
}

int SkipInputLines(LineInput& in, int n) {
    for (int i = 0; i < n; ++i) {
        if (ReadInputLine(in) < 0)
            return -1;
    }
    return 0;
}

int ReadLineToCR(LineInput& in, InputStream& stream) {
    return ReadLine<LineEnds::Cr>(in, stream, TranslationMode::Ascii,
                                  [&stream]() -> const std::string& { return stream.Path(); });
}

void RewindInput(LineInput& in) {
    RewindStream(in, in.InputFile.get());
}

void RewindStream(LineInput& in, InputStream* stream) {
    if (stream != nullptr)
        stream->Rewind();
    in.InputLineNumber = 0;
}

void RewindStream(LineInput& in, InputStream& stream) {
    RewindStream(in, &stream);
}

int GetTranslatedChar(LineInput& in, InputStream& stream, TranslationMode mode) {
    switch (mode) {
        case TranslationMode::Ebcdic:
        case TranslationMode::Eia: {
            const int byte = stream.Get();
            if (byte < 0)
                return -1;
            in.InputCharCount += 1;
            return mode == TranslationMode::Ebcdic ? EbcdicToAsciiTable[byte] : EiaToAsciiTable[byte];
        }
        default:
            for (;;) {
                const int byte = stream.Get();
                if (byte < 0)
                    return -1;
                if (byte >= 128 && !in.KeepHighBytes)
                    continue;
                if (byte == CtrlZ) {
                    // Ctrl-Z ends plain text; left unread, it ends every later read too.
                    stream.Unget(byte);
                    return -1;
                }
                in.InputCharCount += 1;
                return byte;
            }
    }
}

void UngetTranslatedChar(LineInput& in, char c, InputStream& stream, TranslationMode mode) {
    const auto ascii = static_cast<unsigned char>(c);
    int byte = ascii;
    if (ascii < 128) {
        if (mode == TranslationMode::Ebcdic)
            byte = AsciiToEbcdicTable[ascii];
        else if (mode == TranslationMode::Eia)
            byte = AsciiToEiaTable[ascii];
    }
    stream.Unget(byte);
    in.InputCharCount -= 1;
}

const char* MatchKeyword(const char* text, const char* keyword) {
    if (text == nullptr)
        return nullptr;
    const char* p = SkipBlanks(text);
    if (keyword == nullptr)
        return p;
    for (; *keyword != '\0'; ++keyword, ++p) {
        if (*p == '\0' || UpperAscii(*p) != UpperAscii(*keyword))
            return nullptr;
    }
    return p;
}

char* MatchKeyword(char* text, const char* keyword) {
    const char* match = MatchKeyword(static_cast<const char*>(text), keyword);
    return match == nullptr ? nullptr : text + (match - text);
}

char* MatchLineKeyword(LineInput& in, const char* keyword) {
    return MatchKeyword(in.InputLine, keyword);
}

bool IsDigitOrDot(const char* p) {
    return p != nullptr && (IsAsciiDigit(*p) || *p == '.');
}

const char* SkipToNumber(const char* text) {
    while (*text != '\0' && !IsDigitOrDot(text))
        ++text;
    return text;
}

char* SkipToNumber(char* text) {
    return text + (SkipToNumber(static_cast<const char*>(text)) - text);
}

const char* SkipToLetter(const char* text) {
    while (*text != '\0' && !IsAsciiLetter(*text))
        ++text;
    return text;
}

char* SkipToLetter(char* text) {
    return text + (SkipToLetter(static_cast<const char*>(text)) - text);
}

double NextNumber(LineInput& in) {
    if (in.NumberScanPointer == nullptr)
        return 0.0;
    char* const start = SkipToNumber(in.NumberScanPointer);
    const char* end = start;
    const double value = StrToD(start, &end);
    in.NumberScanPointer = start + (end - start);
    return value;
}

double SafeStrtod(const char* text) {
    return text == nullptr ? 0.0 : StrToD(text);
}

int SafeAtoi(const char* text) {
    return text == nullptr ? 0 : AtoI(text);
}

char* UpperCaseText(char* text) {
    for (char* p = text; *p != '\0'; ++p)
        *p = UpperAscii(*p);
    return text;
}

void BlanksToUnderscores(char* text) {
    for (char* p = text; *p != '\0'; ++p) {
        if (*p == ' ')
            *p = '_';
    }
}

void CutPathExtension(char* path) {
    char* dot = std::strrchr(path, '.');
    if (dot != nullptr && std::strpbrk(dot, "\\/") == nullptr)
        *dot = '\0';
}

void StripInputLineNewline(LineInput& in) {
    const std::size_t length = std::strlen(in.InputLine);
    if (length > 0 && in.InputLine[length - 1] == '\n')
        in.InputLine[length - 1] = '\0';
}

void TrimInputLineLeft(LineInput& in) {
    char* const line = in.InputLine;
    const std::size_t skip = std::strspn(line, " \t");
    if (skip > 0)
        std::memmove(line, line + skip, std::strlen(line + skip) + 1);
}

int SkipPastLineChar(LineInput& in, unsigned errorNumber, char c) {
    char* const from = in.LineScanPointer != nullptr ? in.LineScanPointer : in.InputLine;
    const std::string_view text(from);
    std::size_t at = text.find(c);
    if (at == std::string_view::npos)
        at = text.find(UpperAscii(c));
    if (at != std::string_view::npos && c != '\0') {
        in.LineScanPointer = from + at + 1;
        return 0;
    }
    if (in.errors != nullptr)
        in.errors->LineError(errorNumber, in.InputLineNumber, in.InputLine, in.errors->AperturePath());
    return -1;
}

std::string TextAfter(std::string_view text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + marker.size()));
}

void WaitForConsoleLine() {
    WaitForConsoleLine(std::cin);
}

void WaitForConsoleLine(std::istream& input) {
    // As a read of at most 79 characters would: a longer line leaves its rest unread.
    constexpr int MaxCharacters = 79;
    for (int taken = 0; taken < MaxCharacters; ++taken) {
        const int c = input.get();
        if (c == std::char_traits<char>::eof() || c == '\n')
            break;
    }
}

}  // namespace kestrovane
