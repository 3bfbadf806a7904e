#pragma once

// What readers keep from one line to the next within a read (or longer, where a format needs it).
// Each reader that keeps something adds a member here, named for its format.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kestrovane {

class CDlgModifyingGerber;

// The D-code table of an IGI list: index 1 is dcodes[0]. It holds for the lines that follow its
// "DCODES = " line within one read.
struct IGIDCodeTable {
    static constexpr std::size_t Capacity = 1000;
    std::array<std::uint32_t, Capacity> dcodes{};
    std::uint32_t count = 0;
    // The number of the last line the reader was handed; a line with a smaller number starts a
    // new read, which starts without a table.
    std::uint32_t lastLine = 0;
};

struct ReaderState {
    // The Cadstar reader has found its column heading in this read.
    std::uint8_t CadstarHeadingSeen = 0;
    // A reader is rewriting a Gerber file (its progress window is up).
    std::uint8_t ModifyingGerber = 0;
    // That progress window, while ModifyingGerber is set.
    std::shared_ptr<CDlgModifyingGerber> ModifyingGerberDialog;
    // Cancel was pressed in the progress window of a Gerber-file modification or a folder scan;
    // each of them clears it when it starts.
    std::uint8_t ProgressCancelled = 0;
    // The D codes of an IGI list's last "DCODES = " line, which its aperture lines name by index.
    IGIDCodeTable IGIDCodes;
};

}  // namespace kestrovane
