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
    if (blank == nullptr)
        return;
    // The column ends one character before the first letter of the next heading (or the line).
    const char* const next = SkipToLetter(blank);
    length = static_cast<std::uint32_t>(next - line) - start - 1;
}

char* ColumnField::GetText() {
    const char* const line = input_->InputLine;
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
