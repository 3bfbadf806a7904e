#pragma once

// The one current text line of a conversion or scan, and the readers that fill it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input_stream.h"
#include "support/error_sink.h"

namespace kestrovane {

// The character code of a stream.
enum class TranslationMode : std::uint32_t { Ascii = 0, Ebcdic = 1, Eia = 2 };

inline constexpr std::size_t InputLineCapacity = 500;

struct LineInput {
    // The current line: at most 500 characters, then the '\n' that ended it when one did.
    char InputLine[InputLineCapacity + 1] = {};
    std::uint32_t InputLineNumber = 0;
    std::uint32_t InputCharCount = 0;
    // The current input file, or none.
    std::unique_ptr<InputStream> InputFile;
    char* NumberScanPointer = nullptr;
    char* LineScanPointer = nullptr;
    bool FieldError = false;
    // Receives error 3 and the errors of SkipPastLineChar; set by whoever owns the input.
    ErrorSink* errors = nullptr;
};

}  // namespace kestrovane
