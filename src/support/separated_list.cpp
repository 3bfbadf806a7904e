/*
 * Builds a separated text from typed values and takes it apart again, both on the one string
 * `text`. The adders turn their value into text and end in Add, which places the separators.
 * Reading runs the other way: SplitToken cuts a token off the front, NextToken trims it, and the
 * walks repeat this, handing tokens to the item functions, which split at the first '=' and
 * convert the value. Reading uses up the list, so CountTokens, ToMap and FindValue work on a copy.
 */
#include "support/separated_list.h"

#include <cstdint>

#include "support/numbers.h"

namespace kestrovane {

namespace {

// The view points at the caller's character, which must outlive it. A NUL gives an empty set:
// nothing matches, and SplitToken takes the whole text as one token.
std::string_view SplitSet(const char& c) {
    return c == '\0' ? std::string_view() : std::string_view(&c, 1);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// FindStringNoCase wants a NUL-terminated text.
int IndexInTable(std::string_view text, TextTable table) {
    // Table order matters for abbreviations: with {"Round", "Rectangle"}, "R" finds 0 and "Re"
    // finds 1.
    const std::string key(text);
    return FindStringNoCase(key.c_str(), table);
}

}  // namespace

// ---- Building ----

SeparatedList::SeparatedList(Separator sep, TextTable texts) : separator(sep.text) {
    for (const char* item : texts) {
        if (item == nullptr)
            break;
        Add(item);
    }
}

SeparatedList::SeparatedList(Separator sep, const std::set<int>& values) : separator(sep.text) {
    auto it = values.begin();
    while (it != values.end()) {
        const int first = *it;
        int last = first;
        // The sum is formed in 64 bits so that it cannot overflow int. Negative runs keep their
        // signs: {-3, -2, 4} gives "-3--2" and then "4".
        for (++it;
             it != values.end() && static_cast<std::int64_t>(*it) == static_cast<std::int64_t>(last) + 1;
             ++it)
            last = *it;
        if (last > first)
            AddFormat("%d-%d", first, last);
        else
            AddInt(first);
    }
}

// The item must not be a view into `text`: appending the separator may reallocate the string
// before the item is copied.
void SeparatedList::Add(std::string_view item) {
    if (item.empty())
        return;
    if (!text.empty())
        text += separator;
    text += item;
}

void SeparatedList::AddQuoted(std::string_view item) {
    Add(QuoteText(item));
}

void SeparatedList::AddInt(int value) {
    Add(fmt::sprintf("%d", value));
}

void SeparatedList::AddDouble(double value) {
    Add(fmt::sprintf("%.10g", value));
}

void SeparatedList::AddBool(bool value) {
    Add(BoolText(value));
}

void SeparatedList::AddChoice(const ChoiceTexts& texts, bool value) {
    Add(value ? texts.whenTrue : texts.whenFalse);
}

// With the default separator, the value "1, 2" is stored as "(1, 2)", while "a b" stays bare
// because only the comma counts. An empty value still adds "key=", since the item itself is not
// empty.
void SeparatedList::AddKeyValue(std::string_view key, std::string_view value) {
    std::string item(key);
    item += assignment;
    const char split = SplitCharacter();
    if (split != '\0' && value.find(split) != std::string_view::npos)
        item += Parenthesize(value);
    else
        item += value;
    Add(item);
}

void SeparatedList::AddKeyInt(std::string_view key, int value) {
    AddKeyValue(key, fmt::sprintf("%d", value));
}

void SeparatedList::AddKeyDouble(std::string_view key, double value) {
    AddKeyValue(key, fmt::sprintf("%.10g", value));
}

void SeparatedList::AddKeyBool(std::string_view key, bool value) {
    AddKeyValue(key, BoolText(value));
}

void SeparatedList::AddKeyChoice(const KeyChoiceTexts& texts, bool value) {
    AddKeyValue(texts.key, value ? texts.whenTrue : texts.whenFalse);
}

void SeparatedList::AddKeyFlags(TextTable keys, std::uint8_t mask) {
    int index = 0;
    for (const char* key : keys) {
        if (key == nullptr)
            break;
        // The test for 8 comes first so that a long table never shifts by more than the width of
        // an int. Mask 5 with the keys A, B, C gives A=True, B=False, C=True.
        AddKeyBool(key, index < 8 && (mask >> index & 1) != 0);
        ++index;
    }
}

// ---- Tokens ----

std::string& SplitToken(std::string& out, std::string_view characters, std::string& text) {
    std::size_t end = text.find_first_of(characters);
    if (end == std::string::npos)
        end = text.size();
    std::string token = text.substr(0, end);
    const std::size_t rest = text.size() - end;
    // A rest of 1 is a lone separator character and 0 means none was found. Otherwise the whole
    // run goes: "a,,b" leaves "b", so adjacent separators make no empty token, whereas "a, ,b"
    // leaves " ,b", whose next token is empty.
    if (rest < 2) {
        text.clear();
    } else {
        const std::size_t next = text.find_first_not_of(characters, end);
        text.erase(0, next == std::string::npos ? text.size() : next);
    }
    out = std::move(token);
    return out;
}

std::string& SeparatedList::NextTokenRaw(std::string& out) {
    // Kept in a local because SplitSet returns a view of it.
    const char split = SplitCharacter();
    return SplitToken(out, SplitSet(split), text);
}

std::string& SeparatedList::NextToken(std::string& out) {
    NextTokenRaw(out);
    out = TrimString(out);
    // Without this, "a, " would leave a single blank behind, and the loops that run until `text`
    // is empty would see one more, empty token.
    text.erase(0, text.size() - TrimLeft(text).size());
    return out;
}

std::string& SeparatedList::NextTokenUpper(std::string& out) {
    NextToken(out);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

bool SeparatedList::NextTokenIsTrue() {
    std::string token;
    return IsTrueText(NextToken(token));
}

int SeparatedList::CountTokens() const {
    SeparatedList copy = *this;
    int count = 0;
    std::string token;
    // Stops at an empty token, not at the end of the text: "a, , b" counts 1, although ToSet finds
    // "a", "" and "b" in it.
    while (!copy.NextToken(token).empty())
        ++count;
    return count;
}

std::set<std::string> SeparatedList::ToSet() {
    std::set<std::string> tokens;
    std::string token;
    // The loop ends because SplitToken shortens a non-empty text by at least one character, even
    // when the token is empty.
    while (!text.empty())
        tokens.insert(NextToken(token));
    return tokens;
}

std::map<std::string, std::string> SeparatedList::ToMap() const {
    SeparatedList copy = *this;
    std::map<std::string, std::string> items;
    std::string token;
    while (!copy.text.empty()) {
        // A bare token such as "abc" becomes a key with an empty value.
        if (!copy.NextToken(token).empty())
            items[ItemKey(token)] = ItemValue(token);
    }
    return items;
}

std::string SeparatedList::FindValue(std::string_view key) const {
    SeparatedList copy = *this;
    const std::string requested(key);
    std::string token;
    while (!copy.text.empty()) {
        if (copy.NextToken(token).empty())
            continue;
        const std::string itemKey = ItemKey(token);
        // The first match ends the search even if its value is empty, so an empty result does not
        // tell a missing key from one without a value.
        if (StartsWithNoCase(itemKey.c_str(), requested.c_str()))
            return ItemValue(token);
    }
    return {};
}

bool SeparatedList::ForEachToken(const TokenCallback& callback) {
    bool result = false;
    int index = 0;
    while (!text.empty()) {
        NextToken(scratch);
        if (!scratch.empty()) {
            // The token is already off the list here, so after a stop `text` starts with the item
            // behind it. The callback receives a reference to scratch; calling AddFormat on this
            // list would overwrite its token.
            result = callback(scratch, index);
            if (!result)
                break;
        }
        ++index;
    }
    return result;
}

void SeparatedList::ForEachTokenFunction(std::function<void(const std::string& token)> function) {
    // Capturing by reference is enough, as the walk finishes before `function` goes out of scope.
    ForEachToken([&function](const std::string& token, int) {
        function(token);
        return true;
    });
}

bool SeparatedList::ForEachKnownKey(TextTable keys, const KnownKeyHandler& handler, bool unknownKeyResult) {
    return ForEachToken([&](const std::string& token, int) {
        const int index = IndexInTable(ItemKey(token), keys);
        return index >= 0 ? handler(token, index) : unknownKeyResult;
    });
}

bool SeparatedList::ParseFlags(TextTable keys, std::uint8_t& flags) {
    return ForEachToken([&](const std::string& token, int) {
        const int index = IndexInTable(ItemKey(token), keys);
        if (index < 0)
            return false;
        // ParseFlagItem cuts the item down to its key, so it needs a copy of the const token.
        std::string item = token;
        // From the ninth key on the bit is 0: the item is accepted but leaves the flags as they
        // are. Flags changed before a stop stay changed.
        const auto bit = static_cast<std::uint8_t>(index < 8 ? 1u << index : 0u);
        return ParseFlagItem(item, flags, bit);
    });
}

// ---- Items ----

std::string ItemKey(std::string_view item) {
    // Without '=' the search gives npos and the whole item is the key. Leading white space stays;
    // tokens from NextToken have none.
    return std::string(TrimRight(item.substr(0, item.find('='))));
}

std::string ItemRawValue(std::string_view item) {
    const std::size_t eq = item.find('=');
    return eq == std::string_view::npos ? std::string() : TrimString(item.substr(eq + 1));
}

std::string ItemValue(std::string_view item) {
    std::string value = ItemRawValue(item);
    if (!value.empty() && value.front() == '(') {
        const std::size_t close = value.find(')');
        // For "Size=(1, 2)" the raw value is "(1, 2)" with the ')' at 5, so 4 characters from
        // position 1 give "1, 2". Text behind the first ')' is dropped: "(1)mm" gives "1".
        if (close != std::string::npos)
            return value.substr(1, close - 1);
    }
    return value;
}

int ItemIntValue(std::string_view item) {
    // Reads the raw value, so parentheses are not removed: "n=(5)" gives 0 here but 5 in
    // ParseIntItem.
    return AtoI(ItemRawValue(item).c_str());
}

bool IsTrueText(std::string_view text) {
    if (text.empty())
        return false;
    const char c = UpperAscii(text.front());
    return c == 'T' || c == 'Y';
}

bool ParseBoolItem(std::string& item, bool& out) {
    // "Visible=Yes" sets out to true and leaves "Visible" in item; a bare "Visible" returns false
    // with both untouched.
    const std::string value = ItemValue(item);
    if (value.empty())
        return false;
    out = IsTrueText(value);
    item = ItemKey(item);
    return true;
}

bool ParseFlagItem(std::string& item, std::uint8_t& flags, std::uint8_t bit) {
    bool value = false;
    if (!ParseBoolItem(item, value))
        return false;
    // The operands are promoted to int, hence the cast back to 8 bits. Flags 5 with bit 4 and the
    // value "No" become 1.
    flags = static_cast<std::uint8_t>(value ? flags | bit : flags & ~bit);
    return true;
}

bool ParseDoubleText(std::string_view text, double& out, DoubleCheck check) {
    const double value = AtoF(std::string(text).c_str());
    if (check != nullptr && !check(value))
        return false;
    out = value;
    return true;
}

bool ParseDoubleItem(std::string_view item, double& out, DoubleCheck check) {
    const std::string value = ItemValue(item);
    return !value.empty() && ParseDoubleText(value, out, check);
}

bool ParseDoubleItemInRange(std::string_view item, double& out, double min, double max) {
    double value = 0;
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused. The
    // local value keeps out unchanged on failure.
    if (!ParseDoubleItem(item, value) || !(min <= value && value <= max))
        return false;
    out = value;
    return true;
}

bool ParseIntItem(std::string_view item, int& out, IntCheck check) {
    const std::string value = ItemValue(item);
    if (value.empty())
        return false;
    // A value that is no number arrives at the check as 0, and is accepted as 0 when there is no
    // check.
    const int number = AtoI(value.c_str());
    if (check != nullptr && !check(number))
        return false;
    out = number;
    return true;
}

bool ParseIntItemInRange(std::string_view item, int& out, int min, int max) {
    int value = 0;
    // "n=abc" counts as 0, so it passes the range 0 to 10 but not 1 to 10.
    if (!ParseIntItem(item, value) || value < min || value > max)
        return false;
    out = value;
    return true;
}

bool ParseEnumText(std::string_view text, TextTable table, std::uint8_t& out) {
    const int index = IndexInTable(text, table);
    if (index < 0)
        return false;
    // The index must fit 8 bits, so a table may have at most 256 entries; index 256 would be
    // stored as 0.
    out = static_cast<std::uint8_t>(index);
    return true;
}

bool ParseEnumItem(std::string_view item, TextTable table, std::uint8_t& out) {
    return ParseEnumText(ItemValue(item), table, out);
}

}  // namespace kestrovane
