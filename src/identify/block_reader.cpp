#include "identify/block_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "conversion/errors.h"
#include "support/line_input.h"
#include "support/numbers.h"

namespace kestrovane {

namespace {

// The end-of-block search reads no further than this.
constexpr int BlockEndSearchLines = 400;
// A number token is at most this long.
constexpr std::size_t MaxNumberToken = NumberToken::Capacity;
// Padding goes no further than this, where the value has long been beyond any board.
constexpr std::size_t MaxPaddedToken = 2 * MaxNumberToken;
// Plain text ends at Ctrl-Z.
constexpr int CtrlZ = 0x1A;

bool IsNumberChar(char c) {
    return IsDigit(c) || c == '.' || c == '-' || c == '+';
}

// ---- Blocks of plain text ----
//
// Every byte of a file passes here, so plain text is taken from the stream's buffer as it stands,
// a buffer at a time, and runs of ordinary characters eight at a time.

// What the block reader does with a plain-text byte.
enum class ByteClass : std::uint8_t { Stored, Nul, Blank, Star, LineEnd, High, TextEnd };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (int byte = 128; byte < 256; ++byte)
        classes[byte] = ByteClass::High;
    classes['\0'] = ByteClass::Nul;
    classes[' '] = ByteClass::Blank;
    classes['*'] = ByteClass::Star;
    classes['\r'] = ByteClass::LineEnd;
    classes['\n'] = ByteClass::LineEnd;
    classes[CtrlZ] = ByteClass::TextEnd;
    return classes;
}
constexpr std::array<ByteClass, 256> ByteClasses = MakeByteClasses();

// Eight characters are looked at together as one number, the first of them in its lowest byte.
static_assert(std::endian::native == std::endian::little,
              "the eight-character scans read little-endian words");
constexpr std::uint64_t Ones = 0x0101010101010101;
constexpr std::uint64_t Highs = 0x8080808080808080;

// The bytes of eight (the first in the lowest bits) that a block does not simply store: control
// characters and blanks (below 0x21), '*', and bytes from 128 up. Each such byte has its high bit
// set in the result; bytes behind the first may be marked too, but the first mark is exact.
constexpr std::uint64_t UnstoredBytes(std::uint64_t word) {
    const std::uint64_t star = word ^ (Ones * '*');
    return (word | ((word - Ones * 0x21) & ~word) | ((star - Ones) & ~star)) & Highs;
}

// The bytes of eight that may be letters or '%' (all from 0x40 up, and '%'); marked as above.
constexpr std::uint64_t LetterBytes(std::uint64_t word) {
    const std::uint64_t percent = word ^ (Ones * '%');
    return ((word << 1) | ((percent - Ones) & ~percent)) & Highs;
}

// How a block ended.
enum class BlockEnd { Delimiter, Full, FileEnd };

// What one byte did to the block.
enum class Step { Next, Star, LineEnd, Full, TextEnd };

struct PlainBlock {
    bool starBlocks;
    bool keepHighBytes;
    char* block;
    BlockLetters* letters;  // null when they are not wanted
    std::size_t count = 0;
    std::uint32_t taken = 0;  // bytes accepted, for InputCharCount

    Step Store(unsigned char byte) {
        if (letters != nullptr)
            letters->Note(block + count, byte);
        block[count++] = static_cast<char>(byte);
        return count == InputLineCapacity ? Step::Full : Step::Next;
    }

    // n ordinary bytes of a word, stored at once.
    void StoreRun(std::uint64_t word, std::size_t n) {
        if (letters != nullptr) {
            std::uint64_t candidates = LetterBytes(word);
            if (n < 8)
                candidates &= (std::uint64_t{1} << (8 * n)) - 1;
            for (; candidates != 0; candidates &= candidates - 1) {
                const std::size_t at = static_cast<std::size_t>(std::countr_zero(candidates)) / 8;
                letters->Note(block + count + at, static_cast<unsigned char>(word >> (8 * at)));
            }
        }
        std::memcpy(block + count, &word, 8);
        count += n;
        taken += static_cast<std::uint32_t>(n);
    }

    Step Take(unsigned char byte) {
        const ByteClass kind = ByteClasses[byte];
        if (kind == ByteClass::Stored || (kind == ByteClass::High && keepHighBytes)) {
            taken += 1;
            return Store(byte);
        }
        switch (kind) {
            case ByteClass::High:
            case ByteClass::Nul:
                return Step::Next;
            case ByteClass::Blank:
                taken += 1;
                return Step::Next;
            case ByteClass::LineEnd:
                // Line ends mean nothing between star blocks; otherwise they end a block, and
                // those that would begin one are dropped.
                taken += 1;
                return starBlocks || count == 0 ? Step::Next : Step::LineEnd;
            case ByteClass::Star:
                taken += 1;
                return starBlocks ? Step::Star : Store(byte);
            default:
                return Step::TextEnd;
        }
    }
};

// The next plain-text byte: bytes from 128 up skipped (unless kept), Ctrl-Z left unread as the end.
int NextPlainByte(InputStream& stream, bool keepHighBytes) {
    for (;;) {
        const int byte = stream.Get();
        if (byte < 0)
            return -1;
        if (byte >= 128 && !keepHighBytes)
            continue;
        if (byte == CtrlZ) {
            stream.Unget(byte);
            return -1;
        }
        return byte;
    }
}

BlockEnd ReadPlainBlock(LineInput& in, InputStream& stream, bool starBlocks, std::size_t& count,
                        BlockLetters* letters) {
    PlainBlock b{starBlocks, in.KeepHighBytes, in.InputLine, letters};
    Step step = Step::Next;
    bool percentTaken = false;  // the '%' behind a closing '*', when it was in the buffer
    while (step == Step::Next) {
        const std::string_view buffered = stream.Buffered();
        const char* bytes = buffered.data();
        const std::size_t size = buffered.size();
        std::size_t i = 0;
        // Eight bytes at a time: the ordinary ones up to the first that is not stored as it is,
        // which goes alone.
        while (step == Step::Next && i + 8 <= size && b.count + 8 <= InputLineCapacity) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            const std::uint64_t unstored = UnstoredBytes(word);
            const std::size_t run =
                unstored == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(unstored)) / 8;
            if (run > 0)
                b.StoreRun(word, run);
            i += run;
            if (run < 8)
                step = b.Take(static_cast<unsigned char>(bytes[i++]));
            else if (b.count == InputLineCapacity)
                step = Step::Full;  // a run of eight filled the block to the last place
        }
        while (step == Step::Next && i < size)
            step = b.Take(static_cast<unsigned char>(bytes[i++]));
        if (step == Step::TextEnd)
            --i;  // Ctrl-Z stays unread, and ends every later read too
        if (step == Step::Star && i < size &&
            ByteClasses[static_cast<unsigned char>(bytes[i])] != ByteClass::High && bytes[i] != CtrlZ) {
            // The character behind the '*' is at hand: a '%' goes with the block, anything else
            // stays for the next.
            percentTaken = bytes[i] == '%';
            if (percentTaken)
                ++i;
            stream.Skip(i);
            in.InputCharCount += b.taken + (percentTaken ? 1 : 0);
            count = b.count;
            return BlockEnd::Delimiter;
        }
        stream.Skip(i);
        if (step != Step::Next)
            break;
        // The buffer is used up: one byte through Get, which reads on.
        const int byte = stream.Get();
        if (byte < 0)
            break;
        step = b.Take(static_cast<unsigned char>(byte));
        if (step == Step::TextEnd)
            stream.Unget(byte);
    }
    BlockEnd end = BlockEnd::Delimiter;
    if (step == Step::Star) {
        // A parameter block ends in "*%": the '%' goes with it.
        const int after = NextPlainByte(stream, b.keepHighBytes);
        if (after == '%')
            b.taken += 1;
        else if (after >= 0)
            stream.Unget(after);
    } else if (step == Step::Full) {
        end = BlockEnd::Full;
    } else if (step == Step::Next || step == Step::TextEnd) {
        end = BlockEnd::FileEnd;
    }
    in.InputCharCount += b.taken;
    count = b.count;
    return end;
}

// ---- Blocks of any code, through the decoding tables ----

BlockEnd ReadCodedBlock(LineInput& in, InputStream& stream, TranslationMode mode, bool starBlocks,
                        std::size_t& count) {
    char* block = in.InputLine;
    for (;;) {
        const int ch = GetTranslatedChar(in, stream, mode);
        if (ch < 0)
            return BlockEnd::FileEnd;
        if (ch == '\0') {
            in.InputCharCount -= 1;
            continue;
        }
        if (ch == ' ')
            continue;
        if (ch == '*' && starBlocks) {
            const int after = GetTranslatedChar(in, stream, mode);
            if (after >= 0 && after != '%')
                UngetTranslatedChar(in, static_cast<char>(after), stream, mode);
            return BlockEnd::Delimiter;
        }
        if (ch == '\r' || ch == '\n') {
            if (starBlocks || count == 0)
                continue;
            return BlockEnd::Delimiter;
        }
        block[count++] = static_cast<char>(ch);
        if (count == InputLineCapacity)
            return BlockEnd::Full;
    }
}

bool ReadBlock(Conversion& c, TranslationMode mode, bool starBlocks, BlockLetters* letters) {
    LineInput& in = c.input;
    in.InputLineNumber += 1;
    in.InputLine[0] = '\0';
    if (letters != nullptr)
        letters->Clear();
    if (in.InputFile == nullptr)
        return false;
    InputStream& stream = *in.InputFile;
    std::size_t count = 0;
    const bool coded = mode == TranslationMode::Ebcdic || mode == TranslationMode::Eia;
    const BlockEnd end = coded ? ReadCodedBlock(in, stream, mode, starBlocks, count)
                               : ReadPlainBlock(in, stream, starBlocks, count, letters);
    in.InputLine[count] = '\0';
    if (letters != nullptr && coded)
        letters->Find(in.InputLine, count);
    if (end == BlockEnd::FileEnd) {
        if (stream.Failed())
            c.ReadFailed(in.InputLineNumber, c.out.ApertureFilePath);
        return count > 0;
    }
    if (end == BlockEnd::Full) {
        ReportError(c, 22, in.InputLineNumber, c.out.ApertureFilePath, std::string_view(in.InputLine, count));
        return false;
    }
    return true;
}

// ---- Numbers ----

// A token of a sign and at most 18 digits, as nearly all are, read without a copy.
bool ReadIntegerToken(std::string_view token, double& value) {
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '-' || token[0] == '+'))
        i = 1;
    if (i >= token.size() || token.size() - i > 18)
        return false;
    std::uint64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!IsDigit(token[i]))
            return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(token[i] - '0');
    }
    value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    return true;
}

double ReadOtherToken(std::string_view token) {
    char text[MaxPaddedToken + 1];
    const std::size_t length = std::min(token.size(), MaxPaddedToken);
    std::memcpy(text, token.data(), length);
    text[length] = '\0';
    return AtoF(text);
}

}  // namespace

constexpr std::array<std::uint8_t, 256> BlockLetters::Letters = BlockLetters::MakeLetters();

BlockLetters::BlockLetters(const char* block) {
    Find(block, std::strlen(block));
}

void BlockLetters::Find(const char* block, std::size_t length) {
    Clear();
    for (std::size_t i = 0; i < length; ++i)
        Note(block + i, static_cast<unsigned char>(block[i]));
}

void CoordinateScanState::Clear() {
    longest = 0;
    leadingZero = false;
    trailingZero = false;
    decimalPoint = false;
    nonZeroCount = 0;
    zeroCount = 0;
    xToken.clear();
    yToken.clear();
    xValue = yValue = 0;
    xDigits = yDigits = 0;
}

bool FindBlockEnd(Conversion& c, TranslationMode mode) {
    LineInput& in = c.input;
    RewindInput(in);
    // The line readers hand over decoded text, in which the end-of-block character of plain text
    // and of EBCDIC is '*'. The tape's end-of-block code decodes to a line end: tapes end their
    // blocks at line ends.
    if (mode == TranslationMode::Eia || in.InputFile == nullptr)
        return false;
    for (int line = 0; line < BlockEndSearchLines; ++line) {
        if (ReadStreamLine(in, *in.InputFile, c.out.ApertureFilePath, mode) < 0)
            return false;
        if (std::strchr(in.InputLine, '*') != nullptr)
            return true;
    }
    return false;
}

bool ReadDataBlock(Conversion& c, TranslationMode mode, bool starBlocks) {
    return ReadBlock(c, mode, starBlocks, nullptr);
}

bool ReadDataBlock(Conversion& c, TranslationMode mode, bool starBlocks, BlockLetters& letters) {
    return ReadBlock(c, mode, starBlocks, &letters);
}

bool TakeBufferedBlock(Conversion& c, BufferedBlock& view) {
    LineInput& in = c.input;
    if (in.InputFile == nullptr)
        return false;
    InputStream& stream = *in.InputFile;
    const std::string_view buffered = stream.Buffered();
    const char* bytes = buffered.data();
    const std::size_t size = buffered.size();
    std::size_t i = 0;
    // Line ends and blanks between blocks are dropped, here as by ReadDataBlock.
    while (i < size) {
        const ByteClass kind = ByteClasses[static_cast<unsigned char>(bytes[i])];
        if (kind != ByteClass::LineEnd && kind != ByteClass::Blank)
            break;
        ++i;
    }
    in.InputCharCount += static_cast<std::uint32_t>(i);
    stream.Skip(i);
    bytes += i;
    const std::size_t available = size - i;
    // Eight characters at a time up to the first that is not stored as it is: the block is
    // whole when that is its '*' (within the 500 characters a block may have). The letters are
    // found on the way.
    view.letters.Clear();
    std::size_t n = 0;
    for (;;) {
        if (n >= InputLineCapacity)
            return false;
        if (available - n < 8) {
            // The end of the buffer: one by one.
            for (; n < available && n < InputLineCapacity; ++n) {
                const unsigned char byte = static_cast<unsigned char>(bytes[n]);
                if (ByteClasses[byte] != ByteClass::Stored)
                    break;
                view.letters.Note(bytes + n, byte);
            }
            if (n == available || n == InputLineCapacity || bytes[n] != '*')
                return false;
            break;
        }
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + n, 8);
        const std::uint64_t unstored = UnstoredBytes(word);
        const std::uint64_t before = unstored == 0 ? ~std::uint64_t{0} : (unstored & (0 - unstored)) - 1;
        for (std::uint64_t candidates = LetterBytes(word) & before; candidates != 0;
             candidates &= candidates - 1) {
            const std::size_t at = n + static_cast<std::size_t>(std::countr_zero(candidates)) / 8;
            view.letters.Note(bytes + at, static_cast<unsigned char>(bytes[at]));
        }
        if (unstored == 0) {
            n += 8;
            continue;
        }
        n += static_cast<std::size_t>(std::countr_zero(unstored)) / 8;
        if (n >= InputLineCapacity || bytes[n] != '*')
            return false;
        break;
    }
    const char* star = bytes + n;
    in.InputLineNumber += 1;
    std::size_t used = n + 1;
    const bool afterAtHand = used < available &&
                             ByteClasses[static_cast<unsigned char>(bytes[used])] != ByteClass::High &&
                             bytes[used] != CtrlZ;
    if (afterAtHand) {
        // A parameter block ends in "*%": the '%' goes with it.
        if (bytes[used] == '%')
            ++used;
        in.InputCharCount += static_cast<std::uint32_t>(used);
        stream.Skip(used);
        view.begin = bytes;
        view.end = star;
        return true;
    }
    // The character behind the '*' must be read from the file, which refills the buffer: the block
    // goes to InputLine first.
    std::memcpy(in.InputLine, bytes, n);
    in.InputLine[n] = '\0';
    in.InputCharCount += static_cast<std::uint32_t>(used);
    stream.Skip(used);
    view.letters.Find(in.InputLine, n);
    view.begin = in.InputLine;
    view.end = in.InputLine + n;
    const int after = NextPlainByte(stream, in.KeepHighBytes);
    if (after == '%')
        in.InputCharCount += 1;
    else if (after >= 0)
        stream.Unget(after);
    return true;
}

std::string_view TakeNumberAfterLetter(const char* letter) {
    if (letter == nullptr || *letter == '\0')
        return {};
    const char* start = letter + 1;
    while (*start == ' ' || *start == '\t')
        ++start;
    std::size_t length = 0;
    while (length < MaxNumberToken && IsNumberChar(start[length]))
        ++length;
    return {start, length};
}

std::string_view TakeNumberToken(LineInput& in) {
    if (in.LineScanPointer == nullptr)
        return {};
    const std::string_view token = TakeNumberAfterLetter(in.LineScanPointer);
    if (*in.LineScanPointer != '\0')
        in.LineScanPointer = const_cast<char*>(token.data() + token.size());
    return token;
}

double PowerOfTen(int exponent) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (exponent >= 0 && exponent < static_cast<int>(std::size(powers)))
        return powers[exponent];
    return std::pow(10.0, exponent);
}

double TokenValue(std::string_view token) {
    double value = 0;
    return ReadIntegerToken(token, value) ? value : ReadOtherToken(token);
}

int CountDigits(std::string_view token) {
    const int length = static_cast<int>(token.size());
    if (length > 0 && (token.front() == '-' || token.front() == '+'))
        return length - 1;
    return length;
}

double ParseCoordinateToken(std::string_view token, const CFileInfo& record, int digits) {
    token = token.substr(0, MaxNumberToken);
    int have = CountDigits(token);
    if (record.m_zeroMode != CFileInfo::TrailingZerosOmitted || have >= digits)
        return TokenValue(token);
    char text[MaxPaddedToken];
    std::memcpy(text, token.data(), token.size());
    std::size_t end = token.size();
    for (; have < digits && end < MaxPaddedToken; ++have)
        text[end++] = '0';
    return TokenValue(std::string_view(text, end));
}

void CollectAxisToken(LineInput& in, CoordinateScanState& state, int axis, const CFileInfo& record) {
    CollectAxisTokenAt(state, axis, std::strchr(in.InputLine, axis == 0 ? 'X' : 'Y'), record);
}

void CollectUncommonToken(CoordinateScanState& state, int axis, const char* letter, const CFileInfo& record) {
    NumberToken& kept = axis == 0 ? state.xToken : state.yToken;
    double& value = axis == 0 ? state.xValue : state.yValue;
    int& digits = axis == 0 ? state.xDigits : state.yDigits;
    if (letter == nullptr) {
        if (!record.m_absolute) {
            kept.clear();
            value = 0;
            digits = 0;
        }
        return;
    }
    const std::string_view token = TakeNumberAfterLetter(letter);
    kept.assign(token);
    digits = CountDigits(token);
    value = TokenValue(token);
    state.longest = std::max(state.longest, static_cast<std::int32_t>(token.size()));
    if (token.find('.') != std::string_view::npos) {
        state.decimalPoint = true;
    } else if (token.size() > 1) {
        if (token.front() == '0')
            state.leadingZero = true;
        if (token.back() == '0')
            state.trailingZero = true;
    }
    if (value == 0)
        state.zeroCount += 1;
    else
        state.nonZeroCount += 1;
}

}  // namespace kestrovane

// ---- The record's own scaling ----

double CFileInfo::ScaleCoordinate(double value, int digits) const {
    switch (m_zeroMode) {
        case TrailingZerosOmitted:
            return value / kestrovane::PowerOfTen(digits - m_intDigits);
        case LeadingZerosOmitted:
        case NoZerosOmitted:
            return value / kestrovane::PowerOfTen(m_decDigits);
        case ExplicitDecimalPoint:
            return value;
        default:
            return 0;
    }
}
