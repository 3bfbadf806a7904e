#pragma once

// One column of a table whose heading line names its columns:
//
//     Code  Size   Shape
//     D10   0.050  CIRCLE
//
// The column "Size" starts under its heading and ends one character before the next heading
// begins, so that it holds "0.050 ". The last column, "Shape", has no heading behind it and runs
// to the end of each line. A field is built while InputLine holds the heading line, then read once
// per data line. Lines too short for the column, and columns without a number, set the input's
// FieldError, which the reader tests.

#include <cstdint>

#include "support/line_input.h"

namespace kestrovane {

class ColumnField {
  public:
    // Locates the column named `heading` (case-sensitive) in the heading line now in InputLine and
    // clears FieldError. A heading that is not there gives an empty column.
    ColumnField(LineInput& input, const char* heading);

    // The column's text of the current line; empty (and FieldError) when the line ends within it
    // (the last column: when the line ends before it begins).
    char* GetText();
    // GetText, then from its first digit or '.'; signs do not belong to the number ("-3" gives 3).
    // No digit: FieldError and the empty end of the text.
    char* GetNumberText();
    int GetInt();
    double GetDouble();

    // The column's text of the current line, NUL-terminated.
    char text[500] = {};
    // The column's first character offset in InputLine, and its width in the heading line.
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    // No heading follows this one: the column runs to the end of each line, its line end left out.
    bool runsToLineEnd = false;

  private:
    // Where a line's text ends: at its line end, or at its NUL.
    static const char* TextEnd(const char* text);

    LineInput* input_;
};

}  // namespace kestrovane
