#pragma once

// What a reader remembers of every D code it has defined, to find a second definition of one
// (CheckDuplicateDCode) or to copy one ("12 X SAME AS 10"). It covers D4 to D9999: D10 and up are
// apertures everywhere, D4 to D9 only where the user allowed them.

#include <cstdint>
#include <vector>

#include "conversion/emitters.h"

namespace kestrovane {

class DCodeTable {
  public:
    static constexpr std::uint32_t FirstCode = 4;
    static constexpr std::uint32_t LastCode = 9999;

    // One allocation for the whole read; every record starts undefined.
    DCodeTable() : records_(LastCode - FirstCode + 1) {}

    static constexpr bool Covers(std::uint32_t dcode) { return dcode >= FirstCode && dcode <= LastCode; }
    // The record of a D code that Covers() accepts.
    DCodeRecord& operator[](std::uint32_t dcode) { return records_[dcode - FirstCode]; }

  private:
    std::vector<DCodeRecord> records_;
};

// A definition that CheckDuplicateDCode refused does not count: one unrecognised aperture less
// for a shape that was unknown (code -1), else one recognised less.
inline void TakeBackDefinitionCount(Conversion& c, int code) {
    if (code >= 0) {
        UncountRecognized(c);
    } else if (c.out.UnrecognizedApertureCount > 0) {
        --c.out.UnrecognizedApertureCount;
    }
}

}  // namespace kestrovane
