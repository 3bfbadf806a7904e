#include "support/scan.h"

#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "support/numbers.h"

namespace kestrovane::scan_detail {

namespace {

// A word without a width takes at most this many characters, so that a reader's 81-character
// buffers always hold it.
constexpr std::size_t DefaultWordWidth = 80;
constexpr std::size_t NoWidth = 0;

enum class Conversion { Integer, Floating, Word, Set, Chars, Count, Percent };

// One "%..." of a pattern.
struct Directive {
    Conversion conversion = Conversion::Integer;
    bool suppress = false;
    std::size_t width = NoWidth;
};

// The members of a %[...] set, by unsigned byte; filled only while the text is read.
using SetMembers = std::array<bool, 256>;

// The length modifiers: they say nothing that the output's type does not.
bool IsLengthModifier(char c) {
    switch (c) {
        case 'h':
        case 'l':
        case 'L':
        case 'j':
        case 'z':
        case 't':
        case 'q':
            return true;
        default:
            return false;
    }
}

[[noreturn]] void PatternError(std::string_view pattern, const char* what) {
    throw std::logic_error(std::string("Scan pattern \"") + std::string(pattern) + "\": " + what);
}

// Reads the conversion that starts at pattern[at] == '%' and moves `at` behind it. The members of
// a set are filled only when `fillSet` is true.
void ParseDirective(std::string_view pattern, std::size_t& at, bool fillSet, Directive& directive,
                    SetMembers& members) {
    std::size_t i = at + 1;
    directive.suppress = false;
    directive.width = NoWidth;
    if (i < pattern.size() && pattern[i] == '*') {
        directive.suppress = true;
        ++i;
    }
    // A width of 0 is no width, as the C library reads it.
    bool hasWidth = false;
    while (i < pattern.size() && IsDigit(pattern[i])) {
        const auto digit = static_cast<std::size_t>(pattern[i] - '0');
        if (directive.width > (std::numeric_limits<std::size_t>::max() - digit) / 10) {
            PatternError(pattern, "width too large");
        }
        directive.width = directive.width * 10 + digit;
        hasWidth = true;
        ++i;
    }
    while (i < pattern.size() && IsLengthModifier(pattern[i])) {
        ++i;
    }
    if (i >= pattern.size()) {
        PatternError(pattern, "conversion incomplete");
    }
    const char c = pattern[i++];
    switch (c) {
        case 'd':
        case 'i':
        case 'u':
            directive.conversion = Conversion::Integer;
            break;
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'F':
        case 'G':
            directive.conversion = Conversion::Floating;
            break;
        case 's':
            directive.conversion = Conversion::Word;
            break;
        case 'c':
            directive.conversion = Conversion::Chars;
            break;
        case 'n':
            directive.conversion = Conversion::Count;
            break;
        case '%':
            if (directive.suppress || hasWidth || i != at + 2) {
                PatternError(pattern, "%% takes no flag, width or length");
            }
            directive.conversion = Conversion::Percent;
            break;
        case '[': {
            directive.conversion = Conversion::Set;
            bool negated = false;
            if (i < pattern.size() && pattern[i] == '^') {
                negated = true;
                ++i;
            }
            if (fillSet) {
                members.fill(false);
            }
            // The first character is a member even when it is ']' or '-'. Later, a '-' between two
            // characters in ascending order is a range; elsewhere it is a member. A range's last
            // character may begin the next one ("a-c-e" is a to e), as the C library reads it.
            const std::size_t first = i;
            for (;; ++i) {
                if (i >= pattern.size()) {
                    PatternError(pattern, "scan set without ']'");
                }
                const auto m = static_cast<unsigned char>(pattern[i]);
                if (m == ']' && i != first) {
                    ++i;
                    break;
                }
                if (!fillSet) {
                    continue;
                }
                if (m == '-' && i != first && i + 1 < pattern.size() && pattern[i + 1] != ']' &&
                    static_cast<unsigned char>(pattern[i - 1]) <=
                        static_cast<unsigned char>(pattern[i + 1])) {
                    const auto low = static_cast<unsigned char>(pattern[i - 1]);
                    const auto high = static_cast<unsigned char>(pattern[i + 1]);
                    for (unsigned k = low; k < high; ++k) {
                        members[k] = true;
                    }
                } else {
                    members[m] = true;
                }
            }
            if (fillSet && negated) {
                for (bool& member : members) {
                    member = !member;
                }
            }
            break;
        }
        case 'x':
        case 'X':
        case 'o':
        case 'a':
        case 'A':
        case 'p':
            PatternError(pattern, "numbers are read as decimal only");
        default:
            PatternError(pattern, "unknown conversion");
    }
    at = i;
}

// Whether an output can take a conversion; throws when it cannot.
void CheckTarget(std::string_view pattern, const Directive& directive, const Target& target) {
    bool fits = false;
    switch (directive.conversion) {
        case Conversion::Integer:
        case Conversion::Count:
            fits = target.kind == TargetKind::Signed || target.kind == TargetKind::Unsigned;
            break;
        case Conversion::Floating:
            fits = target.kind == TargetKind::Floating;
            break;
        case Conversion::Word:
        case Conversion::Set:
            fits = target.kind == TargetKind::Chars || target.kind == TargetKind::String;
            break;
        case Conversion::Chars:
            fits = target.kind == TargetKind::Chars || target.kind == TargetKind::String ||
                   (target.kind == TargetKind::Char && directive.width <= 1);
            break;
        case Conversion::Percent:
            break;
    }
    if (!fits) {
        PatternError(pattern, "an output's type does not fit its conversion");
    }
}

void StoreInteger(const Target& target, const DecimalInteger& value) {
    if (target.kind == TargetKind::Signed) {
        const std::int64_t fitted = FitSigned(value, target.size);
        switch (target.size) {
            case 1: {
                const auto v = static_cast<std::int8_t>(fitted);
                std::memcpy(target.address, &v, 1);
                break;
            }
            case 2: {
                const auto v = static_cast<std::int16_t>(fitted);
                std::memcpy(target.address, &v, 2);
                break;
            }
            case 4: {
                const auto v = static_cast<std::int32_t>(fitted);
                std::memcpy(target.address, &v, 4);
                break;
            }
            default:
                std::memcpy(target.address, &fitted, 8);
                break;
        }
    } else {
        const std::uint64_t fitted = FitUnsigned(value, target.size);
        switch (target.size) {
            case 1: {
                const auto v = static_cast<std::uint8_t>(fitted);
                std::memcpy(target.address, &v, 1);
                break;
            }
            case 2: {
                const auto v = static_cast<std::uint16_t>(fitted);
                std::memcpy(target.address, &v, 2);
                break;
            }
            case 4: {
                const auto v = static_cast<std::uint32_t>(fitted);
                std::memcpy(target.address, &v, 4);
                break;
            }
            default:
                std::memcpy(target.address, &fitted, 8);
                break;
        }
    }
}

void StoreFloating(const Target& target, double value) {
    if (target.size == sizeof(float)) {
        // Out of float's range the conversion saturates the same way, at +-HUGE_VALF.
        const auto v = static_cast<float>(value);
        std::memcpy(target.address, &v, sizeof v);
    } else {
        std::memcpy(target.address, &value, sizeof value);
    }
}

// Stores a word; a char array takes what fits before its NUL.
void StoreWord(const Target& target, std::string_view word) {
    if (target.kind == TargetKind::String) {
        static_cast<std::string*>(target.address)->assign(word);
        return;
    }
    const std::size_t stored = word.size() < target.size ? word.size() : target.size - 1;
    auto* chars = static_cast<char*>(target.address);
    std::memcpy(chars, word.data(), stored);
    chars[stored] = '\0';
}

// Stores the characters of %c: no NUL when the width fits the array, as the C library stores them.
void StoreChars(const Target& target, std::string_view field, std::size_t width) {
    if (target.kind == TargetKind::Chars && width > target.size) {
        StoreWord(target, field);
    } else if (target.kind == TargetKind::String) {
        static_cast<std::string*>(target.address)->assign(field);
    } else {
        std::memcpy(target.address, field.data(), field.size());
    }
}

enum class Outcome { Done, MatchingFailure, InputFailure };

}  // namespace

int ScanTargets(std::string_view text, std::string_view pattern, const Target* targets, std::size_t count) {
    std::size_t at = 0;  // in text
    std::size_t next = 0;
    int assigned = 0;
    // Once a field has failed, the rest of the pattern is still checked against the outputs, so
    // that a mismatch shows on every call and not only on text that gets that far.
    bool stopped = false;
    bool endOfText = false;
    Directive directive;
    // Filled by each %[...] before the text is read with it; never read otherwise.
    SetMembers members;  // NOLINT(cppcoreguidelines-pro-type-member-init)

    const auto skipSpace = [&] {
        while (at < text.size() && IsSpace(text[at])) {
            ++at;
        }
    };
    // The characters a field may take from `at`: up to its width, or to the end of the text.
    const auto field = [&](std::size_t width) {
        const std::size_t left = text.size() - at;
        return text.substr(at, width != NoWidth && width < left ? width : left);
    };
    const auto convert = [&](const Target* target) -> Outcome {
        switch (directive.conversion) {
            case Conversion::Integer: {
                skipSpace();
                if (at == text.size()) {
                    return Outcome::InputFailure;
                }
                DecimalInteger value;
                const std::size_t length = ReadInteger(field(directive.width), value);
                if (length == 0) {
                    return Outcome::MatchingFailure;
                }
                at += length;
                if (target != nullptr) {
                    StoreInteger(*target, value);
                }
                return Outcome::Done;
            }
            case Conversion::Floating: {
                skipSpace();
                if (at == text.size()) {
                    return Outcome::InputFailure;
                }
                double value = 0;
                const std::size_t length = ReadDecimal(field(directive.width), value);
                if (length == 0) {
                    return Outcome::MatchingFailure;
                }
                at += length;
                if (target != nullptr) {
                    StoreFloating(*target, value);
                }
                return Outcome::Done;
            }
            case Conversion::Word:
            case Conversion::Set: {
                if (directive.conversion == Conversion::Word) {
                    skipSpace();
                }
                if (at == text.size()) {
                    return Outcome::InputFailure;
                }
                const std::string_view room =
                    field(directive.width == NoWidth ? DefaultWordWidth : directive.width);
                std::size_t length = 0;
                if (directive.conversion == Conversion::Word) {
                    while (length < room.size() && !IsSpace(room[length])) {
                        ++length;
                    }
                } else {
                    while (length < room.size() && members[static_cast<unsigned char>(room[length])]) {
                        ++length;
                    }
                }
                if (length == 0) {
                    return Outcome::MatchingFailure;
                }
                if (target != nullptr) {
                    StoreWord(*target, room.substr(0, length));
                }
                at += length;
                return Outcome::Done;
            }
            case Conversion::Chars: {
                if (at == text.size()) {
                    return Outcome::InputFailure;
                }
                const std::size_t width = directive.width == NoWidth ? 1 : directive.width;
                const std::string_view chars = field(width);
                if (target != nullptr) {
                    StoreChars(*target, chars, width);
                }
                at += chars.size();
                return Outcome::Done;
            }
            case Conversion::Count:
                if (target != nullptr) {
                    StoreInteger(*target, DecimalInteger{false, at, false});
                }
                return Outcome::Done;
            case Conversion::Percent:
                skipSpace();
                if (at == text.size()) {
                    return Outcome::InputFailure;
                }
                if (text[at] != '%') {
                    return Outcome::MatchingFailure;
                }
                ++at;
                return Outcome::Done;
        }
        return Outcome::MatchingFailure;
    };

    for (std::size_t p = 0; p < pattern.size();) {
        if (stopped) {
            // What is left is only checked against the outputs: its conversions alone matter.
            p = pattern.find('%', p);
            if (p == std::string_view::npos) {
                break;
            }
        }
        const char c = pattern[p];
        if (IsSpace(c)) {
            while (p < pattern.size() && IsSpace(pattern[p])) {
                ++p;
            }
            if (!stopped) {
                skipSpace();
            }
            continue;
        }
        if (c != '%') {
            ++p;
            if (stopped) {
                continue;
            }
            if (at == text.size()) {
                stopped = true;
                endOfText = true;
            } else if (text[at] != c) {
                stopped = true;
            } else {
                ++at;
            }
            continue;
        }
        ParseDirective(pattern, p, !stopped, directive, members);
        const Target* target = nullptr;
        if (!directive.suppress && directive.conversion != Conversion::Percent) {
            if (next == count) {
                PatternError(pattern, "more conversions than outputs");
            }
            target = &targets[next++];
            CheckTarget(pattern, directive, *target);
        }
        if (stopped) {
            continue;
        }
        switch (convert(target)) {
            case Outcome::Done:
                if (target != nullptr && directive.conversion != Conversion::Count) {
                    ++assigned;
                }
                break;
            case Outcome::MatchingFailure:
                stopped = true;
                break;
            case Outcome::InputFailure:
                stopped = true;
                endOfText = true;
                break;
        }
    }
    if (next != count) {
        PatternError(pattern, "more outputs than conversions");
    }
    // The text ran out before anything was assigned: what sscanf reports as EOF.
    return endOfText && assigned == 0 ? -1 : assigned;
}

}  // namespace kestrovane::scan_detail
