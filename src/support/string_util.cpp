/*
 * Looks words up, compares, splits and formats texts without keeping any state between calls. The
 * table lookups share FirstEntry, which walks the table and leaves the test of each entry to a
 * function passed in, such as one around MatchesAt. SplitAtLeast and SplitLines build on
 * StringUtil::Split, which cuts views out of the text, trims them and copies them into strings of
 * their own. The trimming functions return views into the caller's text, so that text must outlive
 * them.
 */
#include "support/string_util.h"

#include <cstring>
#include <istream>
#include <stdexcept>

namespace kestrovane {

namespace {

// The entries of a table, up to its end or its first null entry.
template <typename Visit>
int FirstEntry(TextTable table, Visit matches) {
    // The size is tested before the entry is read, so a table without a closing null is not read
    // past its end.
    for (std::size_t i = 0; i < table.size() && table[i] != nullptr; ++i) {
        if (matches(table[i]))
            return static_cast<int>(i);
    }
    // FindPrefixEntryNoCase adds 1 to this result and relies on -1 to get its 0.
    return -1;
}

// word matches text at its start, ignoring case.
bool MatchesAt(const char* text, const char* word) {
    // Only word decides the length: an empty word matches any text, and a text that ends first is
    // a mismatch.
    for (; *word != '\0'; ++word, ++text) {
        if (*text == '\0' || UpperAscii(*text) != UpperAscii(*word))
            return false;
    }
    return true;
}

}  // namespace

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlankSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlankSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimView(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

int FindStringNoCase(const char* text, TextTable table) {
    if (text == nullptr || *text == '\0')
        return -1;
    // The arguments are the other way round than in FindPrefixEntryNoCase: the entry must begin
    // with text, so "sq" finds "Square".
    return FirstEntry(table, [text](const char* entry) { return MatchesAt(entry, text); });
}

int FindStringNoCaseN(const char* text, TextTable table, unsigned n) {
    if (text == nullptr)
        return -1;
    return FirstEntry(table, [text, n](const char* entry) { return AgreeNoCaseN(text, entry, n); });
}

bool AgreeNoCaseN(const char* text, const char* entry, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        // The difference is tested before the end, so a '\0' found below stands in both texts and
        // neither is read further. "RO" against "ROUND" with n of 5 fails at index 2.
        if (UpperAscii(text[i]) != UpperAscii(entry[i]))
            return false;
        if (text[i] == '\0')
            return true;
    }
    return true;
}

int FindPrefixEntryNoCase(const char* text, TextTable table) {
    if (text == nullptr)
        return 0;
    // The earliest match wins, not the longest: with "CO" ahead of "COPPER" in the table, "copper"
    // gives the number of "CO".
    return 1 + FirstEntry(table, [text](const char* entry) { return MatchesAt(text, entry); });
}

bool StartsWithNoCase(const char* prefix, const char* text) {
    if (text == nullptr)
        return false;
    return prefix == nullptr || MatchesAt(text, prefix);
}

int CommonPrefixLengthNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr)
        return 0;
    int n = 0;
    // Only a is tested for its end, since the end of b differs from any character that a still
    // has.
    while (a[n] != '\0' && UpperAscii(a[n]) == UpperAscii(b[n]))
        ++n;
    return n;
}

bool ContainsWordsInOrderList(const char* text, std::initializer_list<const char*> words) {
    if (words.size() == 0 || *words.begin() == nullptr)
        return true;
    if (text == nullptr)
        return false;
    const char* from = text;
    for (const char* word : words) {
        if (word == nullptr)
            break;
        const char* at = from;
        // A match at the terminator does not count, so the search ends there even for an empty
        // word. In "Tool size" the word "tool" matches at 0 and moves from to 4, then "size"
        // matches at 5.
        while (!MatchesAt(at, word) || *at == '\0') {
            if (*at == '\0')
                return false;
            ++at;
        }
        from = at + std::strlen(word);
    }
    return true;
}

const char* SkipBlanks(const char* text) {
    if (text == nullptr)
        return text;
    while (IsBlankSpace(*text))
        ++text;
    return text;
}

char* SkipBlanks(char* text) {
    // The const overload finds the distance, which is then applied to the writable pointer; for
    // null it is 0 and null comes back.
    return text + (SkipBlanks(static_cast<const char*>(text)) - text);
}

namespace StringUtil {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t next = 0;
        // With ',' as separator, "a,b",c gives the pieces a,b and c: q is 4, next is 5 and the
        // next piece starts at 6.
        if (text[p] == '"') {
            const std::size_t q = text.find('"', p + 1);
            if (q == std::string_view::npos)
                break;
            pieces.emplace_back(TrimView(text.substr(p + 1, q - p - 1)));
            if (q + 1 >= text.size() || text[q + 1] != separator)
                break;
            next = q + 1;
        } else {
            const std::size_t k = text.find(separator, p);
            if (k == std::string_view::npos) {
                pieces.emplace_back(TrimView(text.substr(p)));
                break;
            }
            pieces.emplace_back(TrimView(text.substr(p, k - p)));
            next = k;
        }
        p = next + 1;
    }
    return pieces;
}

}  // namespace StringUtil

std::vector<std::string> SplitAny(std::string_view text, const char* separators,
                                  std::vector<char>& separatorsMet) {
    separatorsMet.clear();
    std::vector<std::string> pieces;
    // A null set becomes an empty one, in which nothing is found, so the whole text comes back as
    // one piece.
    const std::string_view set = separators != nullptr ? separators : "";
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t k = text.find_first_of(set, p);
        if (k == std::string_view::npos) {
            pieces.emplace_back(TrimView(text.substr(p)));
            break;
        }
        // "3x4,5" split at "x," gives 3, 4, 5 and the separators x and ','. A text that ends in a
        // separator gives as many separators as pieces.
        separatorsMet.push_back(text[k]);
        pieces.emplace_back(TrimView(text.substr(p, k - p)));
        p = k + 1;
    }
    return pieces;
}

std::vector<std::string> SplitAtLeast(std::string_view text, int minCount, char separator) {
    std::vector<std::string> pieces = StringUtil::Split(text, separator);
    // The sign is tested first, because the cast would turn a negative minCount into a huge
    // number.
    if (minCount > 0 && pieces.size() < static_cast<std::size_t>(minCount))
        throw std::runtime_error(FormatString("Expected at least %d items", minCount));
    return pieces;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::string withoutCr;
    withoutCr.reserve(text.size());
    for (const char c : text) {
        if (c != '\r')
            withoutCr.push_back(c);
    }
    return StringUtil::Split(withoutCr, '\n');
}

std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter would be found at p again and again without moving on.
    if (delimiter.empty())
        return pieces;
    std::size_t p = 0;
    for (std::size_t k = text.find(delimiter); k != std::string_view::npos; k = text.find(delimiter, p)) {
        pieces.emplace_back(text.substr(p, k - p));
        p = k + delimiter.size();
    }
    return pieces;
}

bool ReadNonBlankLine(std::istream& stream, std::string& line) {
    std::string raw;
    while (std::getline(stream, raw)) {
        if (!raw.empty()) {
            // A line of white space empties line too, so after a false result line may be empty or
            // still hold its old text.
            line = TrimView(raw);
            if (!line.empty())
                return true;
        }
    }
    return false;
}

std::string StripPrefix(std::string_view text, std::string_view prefix) {
    // A text equal to prefix gives "" as well, so the result alone does not tell whether the
    // prefix was there.
    return text.starts_with(prefix) ? std::string(text.substr(prefix.size())) : std::string();
}

int FindLastOf(const char* text, const char* set) {
    if (text == nullptr || set == nullptr || *set == '\0')
        return -1;
    // i runs one ahead of the index, so the unsigned counter stops at 0 instead of wrapping.
    for (std::size_t i = std::strlen(text); i > 0; --i) {
        if (std::strchr(set, text[i - 1]) != nullptr)
            return static_cast<int>(i - 1);
    }
    return -1;
}

int FindEndOf(std::string_view text, std::string_view piece) {
    const std::size_t at = text.find(piece);
    return at == std::string_view::npos ? 0 : static_cast<int>(at + piece.size());
}

int CountLines(std::string_view text) {
    int lines = 1;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        // "a\nb\n" gives 2, as the '\n' at index 3 has nothing behind it; an empty text gives 1.
        if (at + 1 < text.size())
            ++lines;
    }
    return lines;
}

std::string TrimString(std::string_view text) {
    return std::string(TrimView(text));
}

std::string ToAsciiText(std::string_view text) {
    std::string ascii(text);
    for (char& c : ascii) {
        if (static_cast<unsigned char>(c) >= 128)
            c = '?';
    }
    return ascii;
}

std::string IntToString(int value) {
    return FormatString("%d", value);
}

std::string DoubleToString(double value) {
    return FormatString("%.10g", value);
}

std::string PrefixChar(char c, std::string_view text) {
    std::string result(1, c);
    result += text;
    return result;
}

std::string Parenthesize(std::string_view text) {
    return text.empty() ? std::string() : PrefixChar('(', text) + ')';
}

std::string ParenthesizedSuffix(std::string_view text) {
    return text.empty() ? std::string() : " " + Parenthesize(text);
}

std::string QuoteText(std::string_view text) {
    return PrefixChar('"', text) + '"';
}

std::string JoinWithSeparatorList(std::string_view separator, std::initializer_list<std::string_view> texts) {
    std::string result;
    for (const std::string_view text : texts) {
        if (!result.empty())
            result += separator;
        result += text;
    }
    return result;
}

}  // namespace kestrovane
