#pragma once

// Character tests for numbers as CAM files write them.

#include <string_view>

namespace kestrovane {

// '0' to '9', '+', '-' or '.'.
bool IsNumberChar(char c);
// The text is not empty and holds only '0' to '9'.
bool IsAllDigits(std::string_view text);

}  // namespace kestrovane
