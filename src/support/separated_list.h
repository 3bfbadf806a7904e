#pragma once

// A list of items with a separator of its own, such as the result list of a folder import
//
//     top.gtl=GERBER, drill.tap=NC-Excellon, Size=(1, 2)
//
// or the numbers of a version, "10.2.0" with the separator ".". Items are added typed and
// taken off the front as tokens. An item is "key=value" or a bare text; a value that holds the
// separator's first character is put in parentheses when it is added, and comes back without them.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/printf.h>

#include "support/string_util.h"

namespace kestrovane {

// Names the separator of a new list: SeparatedList(Separator{"."}, "10", "2", "0").
struct Separator {
    std::string_view text;
};

// The texts that a choice adds, and the key of a keyed choice.
struct ChoiceTexts {
    std::string_view whenFalse;
    std::string_view whenTrue;
};
struct KeyChoiceTexts {
    std::string_view key;
    std::string_view whenFalse;
    std::string_view whenTrue;
};

class SeparatedList {
  public:
    // The list. Between two items stands the whole separator; its first character alone splits
    // tokens and decides the parentheses of AddKeyValue.
    std::string text;
    std::string separator = ", ";
    // Put between key and value by the keyed adders.
    std::string assignment = "=";
    // Working text: AddFormat formats into it, ForEachToken puts the current token there.
    std::string scratch;

    SeparatedList() = default;
    explicit SeparatedList(Separator sep) : separator(sep.text) {}
    // The texts added in order; empty ones are skipped.
    template <typename... Texts>
    requires(std::convertible_to<const Texts&, std::string_view>&&...)
        SeparatedList(Separator sep, std::string_view first, const Texts&... further)
        : separator(sep.text) {
        Add(first);
        (Add(std::string_view(further)), ...);
    }
    template <typename... Texts>
    requires(std::convertible_to<const Texts&, std::string_view>&&...) explicit SeparatedList(
        std::string_view first, const Texts&... further) {
        Add(first);
        (Add(std::string_view(further)), ...);
    }
    // The texts of a table, up to its end or its first null entry.
    SeparatedList(Separator sep, TextTable texts);
    // The integers in ascending order, a run of consecutive ones a to b as one item "a-b":
    // {1, 2, 3, 5, 7, 8} gives "1-3, 5, 7-8".
    SeparatedList(Separator sep, const std::set<int>& values);

    // ---- Adding ----

    // An empty text is skipped; else the separator when the list is not empty, then the text.
    void Add(std::string_view item);
    void AddQuoted(std::string_view item);  // the text in double quotes
    void AddInt(int value);                 // "%d"
    void AddDouble(double value);           // "%.10g"
    void AddBool(bool value);               // "True" or "False"
    // The text for the value, unless it is empty.
    void AddChoice(const ChoiceTexts& texts, bool value);
    // Formats into scratch and adds it when it is not empty. The format is the program's own.
    template <typename... Args>
    void AddFormat(const char* format, const Args&... args) {
        scratch = fmt::sprintf(format, args...);
        Add(scratch);
    }
    // Formats and adds the text when it is not empty; a null format appends the separator alone.
    template <typename... Args>
    void AddFormatOrSeparator(const char* format, const Args&... args) {
        if (format == nullptr) {
            text += separator;
            return;
        }
        Add(fmt::sprintf(format, args...));
    }

    // key, assignment, value: the value in parentheses when it holds the separator's first
    // character. Added as by Add.
    void AddKeyValue(std::string_view key, std::string_view value);
    void AddKeyInt(std::string_view key, int value);
    void AddKeyDouble(std::string_view key, double value);
    void AddKeyBool(std::string_view key, bool value);
    void AddKeyChoice(const KeyChoiceTexts& texts, bool value);
    // AddKeyBool for each key of the table, the i-th (from 0) true when bit i of the mask is set;
    // keys from the ninth on are false.
    void AddKeyFlags(TextTable keys, std::uint8_t mask);

    // ---- Taking tokens off the front ----

    // The text up to the separator's first character, trimmed of white space; the rest of the
    // list is trimmed on the left. An empty list gives an empty token.
    std::string& NextToken(std::string& out);
    std::string& NextTokenUpper(std::string& out);
    // The same without any trimming.
    std::string& NextTokenRaw(std::string& out);
    // The token begins with 'T' or 'Y', either case.
    bool NextTokenIsTrue();

    // ---- Walking the list ----

    // The number of non-empty tokens before the first empty one; the list stays as it is.
    int CountTokens() const;
    // Consumes the list: every token while the list is not empty.
    std::set<std::string> ToSet();
    // Item key to item value, of the non-empty tokens; a later item replaces an earlier value of
    // the same key (keys compared as they stand). The list stays as it is.
    std::map<std::string, std::string> ToMap() const;
    // The value of the first item whose key is a prefix of `key`, ignoring case: an item "Dir"
    // answers "Directory", an item with an empty key answers everything. Empty when none.
    std::string FindValue(std::string_view key) const;

    // Consumes the list token by token (each token put in scratch), counting them from 0, empty
    // ones included. The callback gets each non-empty token and its index, and answers true to go
    // on. The result is the last answer; false when no token was non-empty. Whatever the callback
    // needs besides is what it captures.
    using TokenCallback = std::function<bool(const std::string& token, int index)>;
    bool ForEachToken(const TokenCallback& callback);
    // The same for a function that sees every non-empty token; it cannot stop the walk.
    void ForEachTokenFunction(std::function<void(const std::string& token)> function);
    // ForEachToken, each token's key looked up in the table (FindStringNoCase: the first entry that
    // begins with it). A known key calls the handler with the token and the key's index, whose
    // answer goes on or stops; an unknown key answers `unknownKeyResult`.
    using KnownKeyHandler = std::function<bool(const std::string& token, int keyIndex)>;
    bool ForEachKnownKey(TextTable keys, const KnownKeyHandler& handler, bool unknownKeyResult);
    // For an item whose key is found at index i of the table, flag bit i is set when its value
    // begins with 'T' or 'Y' (either case) and cleared otherwise. An unknown key, or an empty
    // value, stops the walk.
    bool ParseFlags(TextTable keys, std::uint8_t& flags);

  private:
    char SplitCharacter() const { return separator.empty() ? '\0' : separator.front(); }
};

// out := the leading text up to the first of the characters (all of it when none occurs);
// text := the rest with the run of those characters at its front removed. A rest shorter than 2
// characters (the separator alone) leaves text empty: "abc," gives "abc" and "".
std::string& SplitToken(std::string& out, std::string_view characters, std::string& text);

// ---- Items ----

// The text before the first '=', right-trimmed.
std::string ItemKey(std::string_view item);
// The text behind the first '=', trimmed; empty when there is no '='.
std::string ItemRawValue(std::string_view item);
// The raw value, or the text between its '(' and the first ')' when it begins with '(' and holds
// a ')'.
std::string ItemValue(std::string_view item);
// The raw value as a decimal integer, 0 when it is none.
int ItemIntValue(std::string_view item);
// The text begins with 'T' or 'Y', either case.
bool IsTrueText(std::string_view text);

// An empty value: false. Else out := IsTrueText of the value and the item becomes its key.
bool ParseBoolItem(std::string& item, bool& out);
// The same, setting or clearing `bit` of the flags.
bool ParseFlagItem(std::string& item, std::uint8_t& flags, std::uint8_t bit);

// A test that a number must pass; none (a null pointer) passes every number.
using DoubleCheck = bool (*)(double);
using IntCheck = bool (*)(int);

// The text as a decimal number (0 when it is none); false and out untouched when the check
// refuses it.
bool ParseDoubleText(std::string_view text, double& out, DoubleCheck check = nullptr);
// The same on the item's value; an empty value gives false.
bool ParseDoubleItem(std::string_view item, double& out, DoubleCheck check = nullptr);
// True and out set when min <= the number <= max.
bool ParseDoubleItemInRange(std::string_view item, double& out, double min, double max);
bool ParseIntItem(std::string_view item, int& out, IntCheck check = nullptr);
bool ParseIntItemInRange(std::string_view item, int& out, int min, int max);
// The index of the text (of the item's value) in the table by FindStringNoCase; false when it is
// not there.
bool ParseEnumText(std::string_view text, TextTable table, std::uint8_t& out);
bool ParseEnumItem(std::string_view item, TextTable table, std::uint8_t& out);

}  // namespace kestrovane
