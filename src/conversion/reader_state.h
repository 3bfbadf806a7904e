#pragma once

// What readers keep from one line to the next within a read (or longer, where a format needs it).
// Each reader that keeps something adds a member here, named for its format.

#include <cstdint>

namespace kestrovane {

struct ReaderState {
    // The Cadstar reader has found its column heading in this read.
    std::uint8_t CadstarHeadingSeen = 0;
    // A reader is rewriting a Gerber file (its progress window is up).
    std::uint8_t ModifyingGerber = 0;
    // Cancel was pressed in the progress window of a Gerber-file modification or a folder scan;
    // each of them clears it when it starts.
    std::uint8_t ProgressCancelled = 0;
};

}  // namespace kestrovane
