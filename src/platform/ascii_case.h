#pragma once

// Letter case of ASCII text, the same in every locale: file names, registry keys and the words of
// CAM files compare this way. Bytes outside A-Z and a-z are left as they are.

#include <string>
#include <string_view>

namespace kestrovane {

inline constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The texts are equal when A-Z and a-z count as the same.
inline constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

// The text begins with the prefix when A-Z and a-z count as the same.
inline constexpr bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// A copy of the text with a-z made A-Z.
inline std::string UpperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = UpperAscii(c);
    return upper;
}

}  // namespace kestrovane
