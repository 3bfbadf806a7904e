#include "support/column_field.h"

#include <algorithm>
#include <cstring>

#include "support/numbers.h"
#include "support/string_util.h"

namespace kestrovane {

ColumnField::ColumnField(LineInput& input, const char* heading) : input_(&input) {
    input.FieldError = false;
    if (heading == nullptr)
        return;
    const char* const line = input.InputLine;
    const char* const found = std::strstr(line, heading);
    if (found == nullptr)
        return;
    start = static_cast<std::uint32_t>(found - line);
    const char* const blank = std::strchr(found, ' ');
    // The column ends one character before the first letter of the next heading.
    const char* const next = blank != nullptr ? SkipToLetter(blank) : found + std::strlen(found);
    if (*next != '\0') {
        length = static_cast<std::uint32_t>(next - line) - start - 1;
        return;
    }
    // The last heading: its column is the rest of every line.
    runsToLineEnd = true;
    length = static_cast<std::uint32_t>(TextEnd(found) - found);
}

const char* ColumnField::TextEnd(const char* text) {
    return text + std::strcspn(text, "\r\n");
}

char* ColumnField::GetText() {
    const char* const line = input_->InputLine;
    if (runsToLineEnd) {
        const std::size_t end = static_cast<std::size_t>(TextEnd(line) - line);
        if (end <= start) {
            text[0] = '\0';
            input_->FieldError = true;
            return text;
        }
        const std::size_t n = std::min<std::size_t>(end - start, sizeof text - 1);
        std::memcpy(text, line + start, n);
        text[n] = '\0';
        return text;
    }
    const std::size_t lineLength = std::strlen(line);
    if (lineLength <= std::size_t{start} + length) {
        text[0] = '\0';
        input_->FieldError = true;
        return text;
    }
    const std::size_t n = std::min<std::size_t>(length, sizeof text - 1);
    std::memcpy(text, line + start, n);
    text[n] = '\0';
    return text;
}

char* ColumnField::GetNumberText() {
    char* const number = SkipToNumber(GetText());
    if (*number == '\0')
        input_->FieldError = true;
    return number;
}

int ColumnField::GetInt() {
    return AtoI(GetNumberText());
}

double ColumnField::GetDouble() {
    return StrToD(GetNumberText());
}

}  // namespace kestrovane
