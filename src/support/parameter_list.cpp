/*
 * Reads and edits a "key=value" list directly in the caller's string, keeping no parsed copy. Each
 * lookup scans the text afresh through FindItem, which the getters use for the value and Remove
 * uses for the item's bounds. The setters remove the old items and append the new one, so a
 * changed item moves to the end. The string must outlive the ParameterList, which holds only a
 * pointer to it.
 */
#include "support/parameter_list.h"

#include <fmt/printf.h>

#include "support/numbers.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// Only the first letter counts, so "1" and "yes" read as false.
bool IsTrueValue(const std::string& value) {
    return !value.empty() && (value[0] == 'T' || value[0] == 't');
}

}  // namespace

// Walks the items from the front and fills `item` only on a match. The bounds are untrimmed: in
// "A=1, B=2" item B starts at 4, the blank behind the ','.
bool ParameterList::FindItem(std::string_view key, Item& item) const {
    const std::string_view text(*text_);
    std::size_t start = 0;
    for (;;) {
        const std::size_t eq = text.find('=', start);
        if (eq == std::string_view::npos)
            return false;
        const std::string itemKey = TrimString(text.substr(start, eq - start));
        // The search starts behind the '=', so a further '=' belongs to the value: "A=b=c" has the
        // value "b=c".
        std::size_t comma = text.find(',', eq + 1);
        if (comma == std::string_view::npos)
            comma = text.size();
        if (BeginsWithNoCase(itemKey, key)) {
            item.start = start;
            item.end = comma;
            item.value = TrimString(text.substr(eq + 1, comma - eq - 1));
            return true;
        }
        if (comma == text.size())
            return false;
        start = comma + 1;
    }
}

bool ParameterList::GetValue(std::string_view key, std::string& value) const {
    Item item;
    if (!FindItem(key, item))
        return false;
    value = std::move(item.value);
    return true;
}

bool ParameterList::GetBool(std::string_view key, bool& out) const {
    std::string value;
    if (!GetValue(key, value))
        return false;
    out = IsTrueValue(value);
    return true;
}

bool ParameterList::GetBool(std::string_view key, std::int32_t& out) const {
    bool value = false;
    // The local bool keeps `out` untouched when the key is absent.
    if (!GetBool(key, value))
        return false;
    out = value ? 1 : 0;
    return true;
}

bool ParameterList::GetDouble(std::string_view key, double& out) const {
    std::string value;
    if (!GetValue(key, value))
        return false;
    // Text behind the number is ignored: "12mm" gives 12.
    out = AtoF(value.c_str());
    return true;
}

void ParameterList::Append(std::string_view item) {
    if (!text_->empty())
        text_->append(", ");
    text_->append(item);
}

void ParameterList::Remove(std::string_view key) {
    Item item;
    // Searches again from the start, since the bounds no longer hold after a change. Each pass
    // removes at least one '=', so the loop ends.
    while (FindItem(key, item)) {
        const std::string_view text(*text_);
        const bool first = item.start == 0;
        const bool last = item.end == text.size();
        // Built apart from the list, because `text` still views the string that is replaced below.
        std::string rest;
        if (first && last) {
            // The only item.
        } else if (first) {
            rest = TrimLeft(text.substr(item.end + 1));
        } else if (last) {
            rest = TrimRight(text.substr(0, item.start - 1));  // without the ',' before the item
        } else {
            // In "A=1, B=2, C=3" item B has start 4 and end 8: the text before position 3 and the
            // text from 9 on are joined to "A=1, C=3".
            rest = TrimRight(text.substr(0, item.start - 1));
            rest += ", ";
            rest += TrimLeft(text.substr(item.end + 1));
        }
        *text_ = std::move(rest);
    }
}

void ParameterList::SetValue(std::string_view key, std::string_view value) {
    // Must come before Append, or the new item would go too. The key matches as a prefix, so
    // setting "File" would also drop FileName and FileType.
    Remove(key);
    std::string item(key);
    item += '=';
    item += value;
    Append(item);
}

void ParameterList::SetBool(std::string_view key, bool value) {
    SetValue(key, value ? "True" : "False");
}

void ParameterList::SetBool(std::string_view key, std::int32_t value) {
    SetBool(key, value != 0);
}

void ParameterList::SetDouble(std::string_view key, double value) {
    // "%g" keeps six significant digits: 12.3456789 is stored as 12.3457.
    SetValue(key, fmt::sprintf("%g", value));
}

}  // namespace kestrovane
