#pragma once

// Short lines of small text files (a name, a number, a setting on each line), read without the
// line-input layer of a conversion and trimmed of white space.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/input_stream.h"

namespace kestrovane {

// At most n characters up to the next '\n' (read, not kept) or the end of the file, trimmed at
// both ends. What is left of a longer line is read by the next call.
std::string ReadTrimmedLine(InputStream& stream, std::uint32_t n);
// ReadTrimmedLine until a line is not empty; "" at the end of the file or on a read error.
std::string ReadNonEmptyLine(InputStream& stream, std::uint32_t n);
// The next line of the stream that is not empty after trimming, read in pieces of at most 299
// characters (a longer line gives several); "" when reading fails at the end of the stream.
std::string ReadNonEmptyTextLine(std::istream& stream);

}  // namespace kestrovane
