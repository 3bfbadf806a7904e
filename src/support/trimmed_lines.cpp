/*
 * Reads characters one at a time, cuts them into lines or pieces of limited length and trims these
 * with TrimString.
 */
#include "support/trimmed_lines.h"

#include <istream>

#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr std::size_t TextPieceLength = 299;

}  // namespace

std::string ReadTrimmedLine(InputStream& stream, std::uint32_t n) {
    std::string line;
    for (std::uint32_t i = 0; i < n; ++i) {
        const int c = stream.Get();
        // A CR ahead of the '\n' is taken into the line and falls to the trimming.
        if (c < 0 || c == '\n')
            break;
        line += static_cast<char>(c);
    }
    return TrimString(line);
}

std::string ReadNonEmptyLine(InputStream& stream, std::uint32_t n) {
    while (!stream.AtEnd() && !stream.Failed()) {
        std::string line = ReadTrimmedLine(stream, n);
        if (!line.empty())
            return line;
        // With n of 0 ReadTrimmedLine takes no character, so the loop would never reach the end.
        if (n == 0)
            break;
    }
    return {};
}

std::string ReadNonEmptyTextLine(std::istream& stream) {
    for (;;) {
        std::string piece;
        bool gotAny = false;
        while (piece.size() < TextPieceLength) {
            const std::istream::int_type c = stream.get();
            if (c == std::istream::traits_type::eof())
                break;
            // Tells a blank line, which is skipped, from the end of the stream, which ends the
            // search.
            gotAny = true;
            if (c == '\n')
                break;
            piece += static_cast<char>(c);
        }
        if (!gotAny)
            return {};
        std::string line = TrimString(piece);
        if (!line.empty())
            return line;
    }
}

}  // namespace kestrovane
