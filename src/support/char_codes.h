#pragma once

// The three character codes in which CAM text arrives: plain ASCII, EBCDIC (from mainframe
// plotter drivers) and EIA RS-244 (eight-channel paper tape, as NC drill tapes were punched).
// The line readers decode every byte through these tables, and encode a character back when they
// push it onto its stream.

#include <array>
#include <cstdint>

namespace kestrovane {

// The character code of a stream. Any value other than these behaves as Ascii.
enum class TranslationMode : std::uint32_t { Ascii = 0, Ebcdic = 1, Eia = 2 };

// EBCDIC byte to ASCII. Letters, digits, the blank, the 32 punctuation marks and TAB, CR, LF and
// backspace; every other code gives NUL, which the line readers drop.
extern const std::array<std::uint8_t, 256> EbcdicToAsciiTable;
// ASCII to EBCDIC, for pushing a decoded character back: the inverse of EbcdicToAsciiTable for
// the blank and the printable characters, the customary EBCDIC codes for the controls.
extern const std::array<std::uint8_t, 128> AsciiToEbcdicTable;
// Tape byte to ASCII. Below 0xA0 the parity channel (bit 0x10) is ignored. Letters come out in
// upper case; 0x80, the end-of-block code, gives LF. Every code without a character is a blank.
extern const std::array<std::uint8_t, 256> EiaToAsciiTable;
// ASCII to tape code, for pushing a decoded character back.
extern const std::array<std::uint8_t, 128> AsciiToEiaTable;

// The end-of-block character of a code, as a byte of that code: the EBCDIC '*' (0x5C), the tape's
// end-of-block code (0x80), or '*'.
char EndOfBlockChar(TranslationMode mode);

}  // namespace kestrovane
