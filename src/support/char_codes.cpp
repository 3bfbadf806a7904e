#include "support/char_codes.h"

#include <cstddef>

namespace kestrovane {

namespace {

struct CodePair {
    std::uint8_t code;
    char ascii;
};

// A run of consecutive codes that stand for consecutive characters.
struct CodeRun {
    std::uint8_t firstCode;
    char firstAscii;
    char lastAscii;
};

constexpr CodeRun EbcdicRuns[] = {
    {0xC1, 'A', 'I'}, {0xD1, 'J', 'R'}, {0xE2, 'S', 'Z'}, {0x81, 'a', 'i'},
    {0x91, 'j', 'r'}, {0xA2, 's', 'z'}, {0xF0, '0', '9'},
};

constexpr CodePair EbcdicSingles[] = {
    {0x40, ' '},  {0x05, '\t'}, {0x0D, '\r'}, {0x16, '\b'}, {0x25, '\n'}, {0x4A, '^'}, {0x4B, '.'},
    {0x4C, '<'},  {0x4D, '('},  {0x4E, '+'},  {0x50, '&'},  {0x5A, '!'},  {0x5B, '$'}, {0x5C, '*'},
    {0x5D, ')'},  {0x5E, ';'},  {0x60, '-'},  {0x61, '/'},  {0x6B, ','},  {0x6C, '%'}, {0x6D, '_'},
    {0x6E, '>'},  {0x6F, '?'},  {0x79, '`'},  {0x7A, ':'},  {0x7B, '#'},  {0x7C, '@'}, {0x7D, '\''},
    {0x7E, '='},  {0x7F, '"'},  {0x8B, '{'},  {0x9B, '}'},  {0xA1, '~'},  {0xC0, '['}, {0xD0, ']'},
    {0xE0, '\\'}, {0xFA, '|'},
};

// EBCDIC codes of the ASCII controls; the printable characters are the inverse of the decoding.
constexpr std::uint8_t EbcdicControls[32] = {
    0x00, 0x01, 0x02, 0x03, 0x37, 0x2D, 0x2E, 0x2F, 0x16, 0x05, 0x25, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x00, 0x3C, 0x3D, 0x32, 0x26, 0x18, 0x19, 0x3F, 0x27, 0x22, 0x00, 0x35, 0x00,
};

constexpr std::array<std::uint8_t, 256> MakeEbcdicToAscii() {
    std::array<std::uint8_t, 256> table{};
    for (const CodeRun& run : EbcdicRuns) {
        for (char c = run.firstAscii; c <= run.lastAscii; ++c)
            table[run.firstCode + (c - run.firstAscii)] = static_cast<std::uint8_t>(c);
    }
    for (const CodePair& pair : EbcdicSingles)
        table[pair.code] = static_cast<std::uint8_t>(pair.ascii);
    return table;
}

constexpr std::array<std::uint8_t, 128> MakeAsciiToEbcdic(const std::array<std::uint8_t, 256>& decode) {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t c = 0; c < 32; ++c)
        table[c] = EbcdicControls[c];
    table[0x7F] = 0x07;
    for (std::size_t code = 0; code < 256; ++code) {
        const std::uint8_t c = decode[code];
        if (c >= 0x20 && c < 0x7F)
            table[c] = static_cast<std::uint8_t>(code);
    }
    return table;
}

// Tape codes with the parity channel clear.
constexpr CodeRun EiaRuns[] = {
    {0x01, '1', '9'},
    {0x61, 'A', 'I'},
    {0x41, 'J', 'R'},
    {0x22, 'S', 'Z'},
};

constexpr CodePair EiaSingles[] = {
    {0x20, '0'}, {0x0B, '%'}, {0x0E, '&'}, {0x21, '/'}, {0x2A, '\b'}, {0x2B, ','}, {0x2E, '\t'},
    {0x40, '-'}, {0x4B, '%'}, {0x60, '+'}, {0x6A, 'j'}, {0x6B, '.'},  {0x6C, 'l'}, {0x80, '\n'},
};

constexpr std::uint8_t EiaParityBit = 0x10;
constexpr std::size_t EiaParityLimit = 0xA0;

constexpr std::array<std::uint8_t, 256> MakeEiaToAscii() {
    std::array<std::uint8_t, 256> base{};
    base.fill(' ');
    for (const CodeRun& run : EiaRuns) {
        for (char c = run.firstAscii; c <= run.lastAscii; ++c)
            base[run.firstCode + (c - run.firstAscii)] = static_cast<std::uint8_t>(c);
    }
    for (const CodePair& pair : EiaSingles)
        base[pair.code] = static_cast<std::uint8_t>(pair.ascii);
    std::array<std::uint8_t, 256> table{};
    table.fill(' ');
    for (std::size_t code = 0; code < EiaParityLimit; ++code)
        table[code] = base[code & ~std::size_t{EiaParityBit}];
    return table;
}

constexpr std::array<std::uint8_t, 128> MakeAsciiToEia() {
    std::array<std::uint8_t, 128> table{};
    for (const CodeRun& run : EiaRuns) {
        for (char c = run.firstAscii; c <= run.lastAscii; ++c) {
            const auto code = static_cast<std::uint8_t>(run.firstCode + (c - run.firstAscii));
            table[static_cast<unsigned char>(c)] = code;
            if (c >= 'A' && c <= 'Z')
                table[static_cast<unsigned char>(c - 'A' + 'a')] = code;
        }
    }
    const CodePair pairs[] = {
        {0x2A, '\b'},
        {0x80, '\n'},
        {0x2E, '\v'},
        {0x80, '\r'},
        {0x0B, '%'},
        {0x0E, '&'},
        {0x80, '*'},
        {0x60, '+'},
        {0x2B, ','},
        {0x40, '-'},
        {0x6B, '.'},
        {0x21, '/'},
        {0x20, '0'},
        {0x6F, 0x7F},
        // TAB, 'j' and 'l' go back to the codes that decode to them, so that a character that is
        // pushed back reads again as itself.
        {0x2E, '\t'},
        {0x6A, 'j'},
        {0x6C, 'l'},
    };
    for (const CodePair& pair : pairs)
        table[static_cast<unsigned char>(pair.ascii)] = pair.code;
    return table;
}

constexpr std::array<std::uint8_t, 256> EbcdicDecoding = MakeEbcdicToAscii();

}  // namespace

constinit const std::array<std::uint8_t, 256> EbcdicToAsciiTable = EbcdicDecoding;
constinit const std::array<std::uint8_t, 128> AsciiToEbcdicTable = MakeAsciiToEbcdic(EbcdicDecoding);
constinit const std::array<std::uint8_t, 256> EiaToAsciiTable = MakeEiaToAscii();
constinit const std::array<std::uint8_t, 128> AsciiToEiaTable = MakeAsciiToEia();

char EndOfBlockChar(TranslationMode mode) {
    switch (mode) {
        case TranslationMode::Ebcdic:
            return static_cast<char>(0x5C);
        case TranslationMode::Eia:
            return static_cast<char>(0x80);
        default:
            return '*';
    }
}

}  // namespace kestrovane
