#include "support/line_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <istream>
#include <iterator>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How many of the first `size` bytes at `bytes` a plain line keeps as they are: it stops at a line
// end, NUL, Ctrl-Z and, unless `keepHigh`, at a byte from 128 up. Sixteen bytes are tested at a
// time where the processor can.
std::size_t OrdinaryPlainRun(const char* bytes, std::size_t size, bool keepHigh) {
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128();
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(static_cast<char>(CtrlZ));
    for (; n + 16 <= size; n += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, lf)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, ctrlZ)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (!keepHigh)
            mask |= static_cast<unsigned>(_mm_movemask_epi8(v));
        if (mask != 0)
            return n + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; n < size; ++n) {
        const auto byte = static_cast<unsigned char>(bytes[n]);
        if (!OrdinaryPlainBytes[byte] && !(keepHigh && byte >= 128))
            break;
    }
    return n;
}

// How many of the first `size` bytes at `bytes` a plain line drops: NUL and, unless `keepHigh`,
// the bytes from 128 up. Neither counts in InputCharCount.
std::size_t DroppedPlainRun(const char* bytes, std::size_t size, bool keepHigh) {
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128();
    for (; n + 16 <= size; n += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n));
        auto dropped = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nul)));
        if (!keepHigh)
            dropped |= static_cast<unsigned>(_mm_movemask_epi8(v));
        if (dropped != 0xFFFF)
            return n + static_cast<std::size_t>(__builtin_ctz(~dropped));
    }
#endif
    for (; n < size; ++n) {
        const auto byte = static_cast<unsigned char>(bytes[n]);
        if (byte != 0 && (keepHigh || byte < 128))
            break;
    }
    return n;
}

// What ends a line: CR, LF and CR LF; or CR alone, LF being an ordinary character.
enum class LineEnds { CrOrLf, Cr };

// Takes the ordinary characters of a line that stand in the stream's buffer, as the byte-by-byte
// reading of ReadLineFrom would: up to a line end, a byte that needs the decoding alone, the end
// of the buffer or the 500th character. True when the line ended here (with its LF or CR LF).
bool TakeBufferedPlain(LineInput& in, InputStream& stream, std::size_t& count) {
    const bool keepHigh = in.KeepHighBytes;
    char* const line = in.InputLine;
    for (;;) {
        const std::string_view buffered = stream.Buffered();
        if (buffered.empty())
            return false;
        const std::size_t limit = std::min(buffered.size(), InputLineCapacity - count);
        const std::size_t n = OrdinaryPlainRun(buffered.data(), limit, keepHigh);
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
        if (lineEnd > 0 || count == InputLineCapacity)
            return lineEnd > 0;
        // Dropped bytes: a line of a disk image may hold millions of them.
        const std::size_t dropped = DroppedPlainRun(buffered.data() + n, buffered.size() - n, keepHigh);
        if (dropped == 0)
            return false;
        stream.Skip(dropped);
    }
}

// The same for EBCDIC and EIA RS-244, byte by byte through the decoding table: a code that decodes
// to NUL is dropped; CR and LF are left to ReadLineFrom.
void TakeBufferedDecoded(LineInput& in, InputStream& stream, const std::array<std::uint8_t, 256>& table,
                         std::size_t& count) {
    const std::string_view buffered = stream.Buffered();
    char* const line = in.InputLine;
    std::size_t n = 0;
    std::uint32_t kept = 0;
    for (; n < buffered.size() && count < InputLineCapacity; ++n) {
        const std::uint8_t c = table[static_cast<unsigned char>(buffered[n])];
        if (c == '\r' || c == '\n')
            break;
        if (c != 0) {
            line[count++] = static_cast<char>(c);
            ++kept;
        }
    }
    in.InputCharCount += kept;
    stream.Skip(n);
}

// One line of `stream` into InputLine, with '\n' for its end; NUL is dropped; a line is cut at 500
// characters. `pathOf` names the file in a read error. `pushedBack` tells that the read ended by
// pushing a character back onto the stream.
template <LineEnds ends, typename PathOf>
int ReadLineFrom(LineInput& in, InputStream& stream, TranslationMode mode, PathOf pathOf, bool& pushedBack) {
    constexpr bool lfEnds = ends == LineEnds::CrOrLf;
    char* const line = in.InputLine;
    std::size_t count = 0;
    line[0] = '\0';
    const bool plain = lfEnds && mode != TranslationMode::Ebcdic && mode != TranslationMode::Eia;
    const std::array<std::uint8_t, 256>* const table = mode == TranslationMode::Ebcdic ? &EbcdicToAsciiTable
                                                       : mode == TranslationMode::Eia  ? &EiaToAsciiTable
                                                                                       : nullptr;
    for (;;) {
        // Every line of a file passes here: the characters that stand in the buffer are taken at
        // once. Any other byte goes through the decoding alone.
        if (plain) {
            if (TakeBufferedPlain(in, stream, count)) {
                line[count] = '\n';
                line[count + 1] = '\0';
                return 0;
            }
        } else if (table != nullptr) {
            TakeBufferedDecoded(in, stream, *table, count);
        }
        if (count == InputLineCapacity) {
            line[count] = '\0';
            return 0;
        }
        const int c = GetTranslatedChar(in, stream, mode);
        if (c < 0)
            break;
        if (lfEnds && c == '\r') {
            const int next = GetTranslatedChar(in, stream, mode);
            if (next >= 0 && next != '\n') {
                UngetTranslatedChar(in, static_cast<char>(next), stream, mode);
                pushedBack = true;
            }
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

// A read that takes at least this many bytes is remembered.
constexpr std::uint64_t LongLineBytes = std::uint64_t{1} << 16;

// The code of a stream as the line readers tell codes apart: any other value reads as plain text.
TranslationMode ReadingCode(TranslationMode mode) {
    return mode == TranslationMode::Ebcdic || mode == TranslationMode::Eia ? mode : TranslationMode::Ascii;
}

template <LineEnds ends, typename PathOf>
int ReadLine(LineInput& in, InputStream& stream, TranslationMode mode, PathOf pathOf) {
    in.InputLineNumber += 1;
    mode = ReadingCode(mode);
    constexpr bool crEndsOnly = ends == LineEnds::Cr;
    const bool keepHighBytes = in.KeepHighBytes && mode == TranslationMode::Ascii;
    const bool clean = !stream.HasPushedBack() && !stream.Failed();
    const std::uint64_t start = stream.Position();
    if (clean) {
        for (const LongLineRead& read : in.LongReads) {
            if (read.end > read.start && read.start == start && read.file == stream.Identity() &&
                read.mode == mode && read.keepHighBytes == keepHighBytes && read.crEndsOnly == crEndsOnly) {
                std::memcpy(in.InputLine, read.line, sizeof read.line);
                in.InputCharCount += read.charCount;
                stream.SeekTo(read.end);
                if (read.atEnd)
                    stream.Get();  // meets the end of the file, as the read did
                return read.result;
            }
        }
    }
    const std::uint32_t charCount = in.InputCharCount;
    bool pushedBack = false;
    const int result = ReadLineFrom<ends>(in, stream, mode, pathOf, pushedBack);
    const std::uint64_t end = stream.Position();
    if (clean && !pushedBack && !stream.HasPushedBack() && end - start >= LongLineBytes &&
        stream.Identity().size >= end) {
        LongLineRead& read = in.LongReads[in.NextLongRead];
        in.NextLongRead = (in.NextLongRead + 1) % std::size(in.LongReads);
        read.file = stream.Identity();
        read.start = start;
        read.end = end;
        read.mode = mode;
        read.keepHighBytes = keepHighBytes;
        read.crEndsOnly = crEndsOnly;
        read.atEnd = stream.AtEnd();
        read.result = result;
        read.charCount = in.InputCharCount - charCount;
        std::memcpy(read.line, in.InputLine, sizeof read.line);
    }
    return result;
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
    if (stream.Position() >= in.InputEnd && !stream.HasPushedBack()) {
        in.InputLineNumber += 1;
        in.InputLine[0] = '\0';
        return -1;
    }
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
    if (in.InputEndRewinds > 0) {
        --in.InputEndRewinds;
    } else {
        in.InputEnd = in.InputEndBehindRewinds;
        in.InputEndBehindRewinds = UINT64_MAX;
    }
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

std::size_t KeepPlainCharacters(std::string_view bytes, char* out) {
    std::size_t kept = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // A run that plain text keeps whole, with its line ends and Ctrl-Z; then the bytes it drops.
        std::size_t run = at;
        for (;;) {
            run += OrdinaryPlainRun(bytes.data() + run, bytes.size() - run, false);
            if (run < bytes.size() && (bytes[run] == '\n' || bytes[run] == '\r' || bytes[run] == CtrlZ)) {
                ++run;
                continue;
            }
            break;
        }
        std::memcpy(out + kept, bytes.data() + at, run - at);
        kept += run - at;
        at = run + DroppedPlainRun(bytes.data() + run, bytes.size() - run, false);
    }
    return kept;
}

std::size_t SkipBufferedNuls(LineInput& in, InputStream& stream, TranslationMode mode) {
    if (mode == TranslationMode::Eia)
        return 0;
    std::size_t skipped = 0;
    for (;;) {
        const std::string_view buffered = stream.Buffered();
        std::size_t n = 0;
        if (mode == TranslationMode::Ebcdic) {
            // Every code without a character decodes to NUL: digits and line ends of ASCII text.
            while (n < buffered.size() && EbcdicToAsciiTable[static_cast<unsigned char>(buffered[n])] == 0)
                ++n;
        } else {
            // With high bytes kept, only the NULs themselves.
            n = DroppedPlainRun(buffered.data(), buffered.size(), true);
        }
        stream.Skip(n);
        in.InputCharCount += static_cast<std::uint32_t>(n);
        skipped += n;
        if (n < buffered.size())
            return skipped;
        // The buffer ran out among NULs: the next byte fills it again.
        const int next = stream.Get();
        if (next < 0 || (mode == TranslationMode::Ebcdic ? EbcdicToAsciiTable[next] : next) != 0) {
            stream.Unget(next);
            return skipped;
        }
        in.InputCharCount += 1;
        skipped += 1;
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
