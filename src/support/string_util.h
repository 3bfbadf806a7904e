#pragma once

// Small text helpers: lookups in tables of words, prefix tests, splitting into trimmed pieces and
// formatting. They hold no state.
//
// Texts are 8-bit. Comparisons that ignore case upper-case 'a' to 'z' only, and white space is
// blank, TAB, LF, VT, FF and CR: the C locale's, whatever locale the process runs in. Bytes from
// 128 up are neither letters nor white space.

#include <fmt/printf.h>

#include <concepts>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

namespace kestrovane {

// A table of words, such as the shape words of a reader:
//
//     static constexpr const char* words[] = {"ROUND", "SQUAR", "RECTA"};
//     FindStringNoCaseN(shapeWord, words, 5);
//
// The table ends at its last entry or at a null entry, whichever comes first, so tables that end
// in a null pointer serve as well.
using TextTable = std::span<const char* const>;

inline constexpr bool IsBlankSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
inline constexpr bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ---- Tables of words ----

// Index of the first entry that begins with text, ignoring case; -1 when text is empty (or null)
// or no entry does. "Cad" finds "Cadence" before "Cadstar"; a text longer than every entry finds
// nothing.
int FindStringNoCase(const char* text, TextTable table);
// The two texts agree in their first n characters, ignoring case, or up to an end they share.
bool AgreeNoCaseN(const char* text, const char* entry, unsigned n);
// Index of the first entry that agrees with text in its first n characters, ignoring case (or up
// to a common end before n); -1 when none.
int FindStringNoCaseN(const char* text, TextTable table, unsigned n);
// 1 + index of the first entry that text begins with, ignoring case (an empty entry matches any
// text); 0 when none or text is null.
int FindPrefixEntryNoCase(const char* text, TextTable table);

// ---- Comparing ----

// text begins with prefix, ignoring case; an empty prefix is true, a null text false.
bool StartsWithNoCase(const char* prefix, const char* text);
// Number of leading characters that a and b share, ignoring case.
int CommonPrefixLengthNoCase(const char* a, const char* b);

bool ContainsWordsInOrderList(const char* text, std::initializer_list<const char*> words);
// Every word occurs in text, ignoring case, each behind the end of the previous word's match. No
// words (or a null first word) is true; a null word ends the list. An empty word matches where the
// search stands, but not at the end of the text.
template <typename... Words>
requires(std::convertible_to<Words, const char*>&&...) bool ContainsWordsInOrder(const char* text,
                                                                                 const Words&... words) {
    return ContainsWordsInOrderList(text, {static_cast<const char*>(words)...});
}

// The first character of text that is not white space.
const char* SkipBlanks(const char* text);
char* SkipBlanks(char* text);

// ---- Splitting ----

namespace StringUtil {
// Trimmed pieces of text between separators. A piece whose very first character is '"' runs to
// the next '"' (separators inside belong to it) and must be followed by the separator; an
// unclosed quote, or a closing quote followed by anything else, ends the split there. A separator
// at the very end adds no empty piece; two in a row give one.
std::vector<std::string> Split(std::string_view text, char separator);
}  // namespace StringUtil

// Trimmed pieces of text split at any of the separator characters; separatorsMet receives the
// separators met, in order.
std::vector<std::string> SplitAny(std::string_view text, const char* separators,
                                  std::vector<char>& separatorsMet);
// StringUtil::Split; fewer than minCount pieces throws std::runtime_error
// ("Expected at least N items").
std::vector<std::string> SplitAtLeast(std::string_view text, int minCount, char separator);
// Every CR removed, then StringUtil::Split at '\n'.
std::vector<std::string> SplitLines(std::string_view text);
// The pieces of text that end at an occurrence of delimiter, in order; text behind the last
// occurrence is not returned. An empty delimiter gives no pieces.
std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter);

// The next line of the stream that is not blank, trimmed; false at the end of the stream.
bool ReadNonBlankLine(std::istream& stream, std::string& line);

// ---- Pieces of text ----

// The text behind prefix when text begins with it (case-sensitive), else "".
std::string StripPrefix(std::string_view text, std::string_view prefix);
// Index of the last character of text that belongs to set; -1 when none.
int FindLastOf(const char* text, const char* set);
// Index just behind the first occurrence of piece (case-sensitive); 0 when it does not occur.
int FindEndOf(std::string_view text, std::string_view piece);
// 1 + the number of '\n', a '\n' that ends the text not counted.
int CountLines(std::string_view text);
// The text without leading and trailing white space; the views are parts of the text.
std::string TrimString(std::string_view text);
std::string_view TrimView(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
// A copy with every character from 128 up replaced by '?'.
std::string ToAsciiText(std::string_view text);

// ---- Formatting ----

// printf conventions, type-safe and the same in every locale. The format is the program's own,
// never a text read from a file.
template <typename... Args>
std::string FormatString(const char* format, const Args&... args) {
    return fmt::sprintf(format, args...);
}
std::string IntToString(int value);        // "%d"
std::string DoubleToString(double value);  // "%.10g"
// "(" + text + ")"; an empty text stays empty.
std::string Parenthesize(std::string_view text);
// " (" + text + ")"; an empty text stays empty.
std::string ParenthesizedSuffix(std::string_view text);
// c followed by text.
std::string PrefixChar(char c, std::string_view text);
// text between two double-quote characters.
std::string QuoteText(std::string_view text);

namespace string_detail {
inline std::string_view AsText(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}
inline std::string_view AsText(std::string_view text) {
    return text;
}
}  // namespace string_detail

std::string JoinWithSeparatorList(std::string_view separator, std::initializer_list<std::string_view> texts);
// The texts in order, separator put before a text only when the result so far is not empty:
// JoinWithSeparator(", ", "", "a", "b") is "a, b". A null text counts as empty.
template <typename... Texts>
requires(std::convertible_to<Texts, std::string_view>&&...) std::string
    JoinWithSeparator(std::string_view separator, const Texts&... texts) {
    return JoinWithSeparatorList(separator, {string_detail::AsText(texts)...});
}

}  // namespace kestrovane
