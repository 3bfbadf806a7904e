#pragma once

// Reading the data blocks of Gerber and NC-drill files, and the coordinate numbers in them.
//
// A Gerber file is a stream of blocks, each ended by '*'; line ends mean nothing and parameter
// blocks stand between '%' characters:
//
//     %FSLAX24Y24*%
//     %MOIN*%
//     G01*
//     X1000Y2000D02*X3000Y2000D01*
//
// Older files (and NC-drill files) end each block with a line end instead. The block reader
// gives one block at a time in `InputLine`; the number helpers take the coordinate tokens out of
// it ("X-1234" gives "-1234") and turn them into values by the file's number format.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "kestrovane/records.h"
#include "support/char_codes.h"

namespace kestrovane {

// A number token kept from one block to the next: at most 200 characters, as
// TakeNumberAfterLetter takes them.
class NumberToken {
  public:
    static constexpr std::size_t Capacity = 200;

    void assign(std::string_view text) {
        size_ = text.size() < Capacity ? text.size() : Capacity;
        const char* from = text.data();
        // Short tokens, as nearly all are, in two overlapping copies of a fixed size.
        if (size_ >= 8 && size_ <= 16) {
            std::memcpy(text_, from, 8);
            std::memcpy(text_ + size_ - 8, from + size_ - 8, 8);
        } else if (size_ >= 4 && size_ < 8) {
            std::memcpy(text_, from, 4);
            std::memcpy(text_ + size_ - 4, from + size_ - 4, 4);
        } else {
            std::memcpy(text_, from, size_);
        }
    }
    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }

  private:
    char text_[Capacity];
    std::size_t size_ = 0;
};

// The working state of one coordinate scan.
struct CoordinateScanState {
    // The longest coordinate token seen, in characters (sign and decimal point included).
    std::int32_t longest = 0;
    // A token of more than one character began with '0'.
    bool leadingZero = false;
    // A token of more than one character ended with '0'.
    bool trailingZero = false;
    // A token contained '.'.
    bool decimalPoint = false;
    // Tokens whose value was not 0, and tokens whose value was 0.
    std::uint32_t nonZeroCount = 0;
    std::uint32_t zeroCount = 0;
    // The last X and Y token, with its value (as atof reads it) and its digits (CountDigits).
    NumberToken xToken;
    NumberToken yToken;
    double xValue = 0;
    double yValue = 0;
    int xDigits = 0;
    int yDigits = 0;

    // Counters to 0, flags false, tokens empty (their storage is kept).
    void Clear();
};

// Whether the first lines of the input hold the end-of-block character of the code, that is,
// whether its blocks end with '*' rather than with line ends. Rewinds the input and reads at most
// 400 lines. A tape (EIA RS-244) ends its blocks with its own code, which the decoding turns into
// a line end, so it never has star blocks.
bool FindBlockEnd(Conversion& c, TranslationMode mode);

// Reads the next data block of the input into InputLine, without blanks and NULs. With star
// blocks, '*' ends a block (a '%' right behind it is consumed too) and line ends are dropped;
// without, line ends end a block and '*' is kept. False at the end of the file with nothing read.
// A block of 500 characters is numbered error 22, a read error numbered error 3; both end the run.
bool ReadDataBlock(Conversion& c, TranslationMode mode, bool starBlocks);

// Where the letters that the Gerber passes look for first occur in a block: null for a letter the
// block lacks.
struct BlockLetters {
    enum Letter : std::uint8_t { None, Percent, D, G, X, Y, I, J, Count };
    const char* at[Count] = {};

    BlockLetters() = default;
    // Finds them in a block.
    explicit BlockLetters(const char* block);
    void Find(const char* block, std::size_t length);
    void Clear() {
        for (const char*& p : at)
            p = nullptr;
    }
    // The character c at p belongs to the block.
    void Note(const char* p, unsigned char c) {
        const std::uint8_t letter = Letters[c];
        if (letter != None && at[letter] == nullptr)
            at[letter] = p;
    }

    const char* percent() const { return at[Percent]; }
    const char* d() const { return at[D]; }
    const char* g() const { return at[G]; }
    const char* x() const { return at[X]; }
    const char* y() const { return at[Y]; }
    const char* i() const { return at[I]; }
    const char* j() const { return at[J]; }

    static constexpr std::array<std::uint8_t, 256> MakeLetters() {
        std::array<std::uint8_t, 256> letters{};
        letters['%'] = Percent;
        letters['D'] = D;
        letters['G'] = G;
        letters['X'] = X;
        letters['Y'] = Y;
        letters['I'] = I;
        letters['J'] = J;
        return letters;
    }
    // Each character's letter, None for the others.
    static const std::array<std::uint8_t, 256> Letters;
};

// A star block of plain text where it stands in the input's buffer: its characters from `begin`
// up to `end`, which is its closing '*' (or its NUL in InputLine), and its letters.
struct BufferedBlock {
    const char* begin = nullptr;
    const char* end = nullptr;
    BlockLetters letters;
};
// The measuring passes' way through a plain file of star blocks: the next block read as
// ReadDataBlock would read it (and counted alike), but left where it stands, when it stands whole
// in the buffer with nothing to drop inside it. Valid until the input is read again; InputLine is
// not set. False, with nothing but line ends and blanks taken, for any other block: ReadDataBlock
// then reads it.
bool TakeBufferedBlock(Conversion& c, BufferedBlock& block);

// ReadDataBlock, finding the letters on the way (the measuring passes read every block of a
// file, and this spares them a second look at each character).
bool ReadDataBlock(Conversion& c, TranslationMode mode, bool starBlocks, BlockLetters& letters);

// The number token behind the letter at `letter`: blanks behind the letter are skipped, then
// digits, '.', '-' and '+' are taken, at most 200. The view points into the same text.
std::string_view TakeNumberAfterLetter(const char* letter);
// The same at LineScanPointer (which points at the letter); LineScanPointer moves to the first
// character not taken.
std::string_view TakeNumberToken(LineInput& in);

// 10 to the power, exact for the small exponents of number formats.
double PowerOfTen(int exponent);

// The value of a token as atof reads it ("12-3" is 12).
double TokenValue(std::string_view token);

// The digits of a token: its length, less one for a leading sign.
int CountDigits(std::string_view token);

// The value of a coordinate token as written. With trailing zeros omitted, a token shorter than
// `digits` is padded with zeros to that many digits first ("12" to 4 digits is 1200).
double ParseCoordinateToken(std::string_view token, const CFileInfo& record, int digits);

// Takes the X (axis 0) or Y (axis 1) token of the block in InputLine into the state. A block
// without that letter keeps the previous token of an absolute file, and empties it in an
// incremental one (where an omitted coordinate means no move).
void CollectAxisToken(LineInput& in, CoordinateScanState& state, int axis, const CFileInfo& record);

// CollectAxisTokenAt for anything but a plain integer behind its letter.
void CollectUncommonToken(CoordinateScanState& state, int axis, const char* letter, const CFileInfo& record);

// CollectAxisToken with the letter already found (null when the block has none). Every coordinate
// of a file passes here: a plain integer behind its letter, as nearly all are, is taken as its
// digits are read, without a second look.
[[gnu::always_inline]] inline void CollectAxisTokenAt(CoordinateScanState& state, int axis,
                                                      const char* letter, const CFileInfo& record) {
    if (letter == nullptr || letter[1] == ' ' || letter[1] == '\t') {
        CollectUncommonToken(state, axis, letter, record);
        return;
    }
    const char* start = letter + 1;
    const bool sign = start[0] == '-' || start[0] == '+';
    std::size_t length = sign ? 1 : 0;
    std::uint64_t magnitude = 0;
    // Two digits at a time; a character is read only behind a digit, so never past the text.
    for (;;) {
        const std::uint64_t first = static_cast<unsigned char>(start[length]) - std::uint64_t{'0'};
        if (first > 9)
            break;
        const std::uint64_t second = static_cast<unsigned char>(start[length + 1]) - std::uint64_t{'0'};
        if (second > 9) {
            magnitude = magnitude * 10 + first;
            ++length;
            break;
        }
        magnitude = magnitude * 100 + first * 10 + second;
        length += 2;
    }
    const std::size_t digitCount = length - (sign ? 1 : 0);
    const char after = start[length];
    if (digitCount - 1 >= 18 || after == '.' || after == '-' || after == '+') {
        CollectUncommonToken(state, axis, letter, record);
        return;
    }
    NumberToken& kept = axis == 0 ? state.xToken : state.yToken;
    kept.assign(std::string_view(start, length));
    const double value = start[0] == '-' ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    (axis == 0 ? state.xValue : state.yValue) = value;
    (axis == 0 ? state.xDigits : state.yDigits) = static_cast<int>(digitCount);
    if (static_cast<std::int32_t>(length) > state.longest)
        state.longest = static_cast<std::int32_t>(length);
    if (length > 1) {
        if (start[0] == '0')
            state.leadingZero = true;
        if (start[length - 1] == '0')
            state.trailingZero = true;
    }
    if (magnitude == 0)
        state.zeroCount += 1;
    else
        state.nonZeroCount += 1;
}

}  // namespace kestrovane
