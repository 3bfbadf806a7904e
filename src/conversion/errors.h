#pragma once

// Numbered errors of a conversion and its two recovery points.
//
// A reading problem has a number and a fixed text. Most go to the error file of the conversion
// (shown to the user at the end); some show a box; the fatal ones end the run by throwing
// `ConversionAbortJump` after their box. In quiet mode the file is not written and a fatal error
// ends the run at once, without a box.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace kestrovane {

struct Conversion;

// The inner recovery point: whoever catches it releases what it holds (the layer list, a reader's
// memory) and goes on to `ConversionEndJump`'s handler.
struct ConversionAbortJump {};
// The outer recovery point: reading ends and the conversion (or guess) goes on to its ending.
struct ConversionEndJump {};

// One argument of a numbered error: a number or a text.
struct ErrorArgument {
    bool isText = false;
    std::uint64_t number = 0;
    std::string_view text;

    ErrorArgument(std::string_view s) : isText(true), text(s) {}
    ErrorArgument(const std::string& s) : isText(true), text(s) {}
    ErrorArgument(const char* s) : isText(true), text(s != nullptr ? s : "") {}
    template <typename T>
    requires std::is_integral_v<T> ErrorArgument(T n) : number(static_cast<std::uint64_t>(n)) {}
};

// Reports numbered error `code` with its arguments in the order of the error table:
//   1  -                      2  file path              3  line number, file path
//   4  line, text, path       5  line, text, path       6  path
//   7  line, path             8  path                   9, 10, 13, 14, 19, 21  -
//   12 path, limit            15 line, text, path       16, 17  D code, line, text, path
//   18 line, text, path       20 aperture, line, text, path
//   22 block number, path, block text
// Fatal codes throw `ConversionAbortJump`.
void ReportErrorWith(Conversion& c, unsigned code, std::initializer_list<ErrorArgument> args);

template <typename... Args>
void ReportError(Conversion& c, unsigned code, const Args&... args) {
    ReportErrorWith(c, code, {ErrorArgument(args)...});
}

// Sets the aborted bit and throws `ConversionAbortJump`.
[[noreturn]] void AbortImport(Conversion& c);

// Error 7 for the current line of the aperture file.
[[noreturn]] void ReportAllocationError(Conversion& c);

}  // namespace kestrovane
