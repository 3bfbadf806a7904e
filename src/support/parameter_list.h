#pragma once

// The parameter list of an export call: plain text items "key=value" joined by ", ", such as
//
//     FileName=C:\JOB\ART01.APR, FileType=Gerber, Units=mm, AddLengthAndSize=True
//
// The host passes one in, and the library hands one back with the answers that the user gave, so
// that a recorded result list replays an import without questions.
//
// An item's key runs from its start to the first '=' behind it, its value from there to the next
// ',' (or the end), both trimmed of white space. Text without '=' therefore joins the key of the
// item that follows it. There is no quoting: a value cannot hold a ',' (callers that
// store a file name write each ',' as a TAB and turn TABs back on reading). Keys are found by
// prefix, ignoring case: "FileN" finds "FileName", and an empty key finds the first item.
// Booleans are written "True" and "False"; a value that begins with 'T' or 't' reads as true.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrovane {

// Works in place on the text that holds the list, e.g. ParameterList(app.m_result).SetBool(...).
class ParameterList {
  public:
    explicit ParameterList(std::string& text) : text_(&text) {}

    const std::string& Text() const { return *text_; }

    // The value of the first item whose key begins with `key`, trimmed; false and value untouched
    // when there is none.
    bool GetValue(std::string_view key, std::string& value) const;
    // When found: out := the value begins with 'T' or 't'. Absent: false, out untouched.
    bool GetBool(std::string_view key, bool& out) const;
    bool GetBool(std::string_view key, std::int32_t& out) const;
    // When found: out := the value read as a decimal number (0 when it is none).
    bool GetDouble(std::string_view key, double& out) const;

    // Appends ", " when the list is not empty, then the item as it stands.
    void Append(std::string_view item);
    // Removes every item that GetValue would find for the key, with the ", " that joined it.
    void Remove(std::string_view key);
    // Remove(key), then Append(key=value): the list then holds one item for the key, at its end.
    void SetValue(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetBool(std::string_view key, std::int32_t value);
    // The value printed as by "%g": 0.5 is "0.5", 1e-7 is "1e-07".
    void SetDouble(std::string_view key, double value);

  private:
    struct Item {
        std::size_t start;  // where the item's text begins
        std::size_t end;    // the ',' behind its value, or the end of the list
        std::string value;
    };
    bool FindItem(std::string_view key, Item& item) const;

    std::string* text_;
};

}  // namespace kestrovane
