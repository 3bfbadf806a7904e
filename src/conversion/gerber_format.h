#pragma once

#include <cstdint>
#include <string>

namespace kestrovane {

// Bits of `GerberFormat::flags`.
inline constexpr std::uint8_t GerberLeadingZerosOmitted = 1;  // clear: trailing zeros omitted
inline constexpr std::uint8_t GerberAbsolute = 2;             // clear: incremental
inline constexpr std::uint8_t GerberMetric = 4;               // sizes in centimetres
inline constexpr std::uint8_t Gerber360Arcs = 8;

// The number format of a Gerber file, and whether the environment file header for it is written.
struct GerberFormat {
    std::uint8_t written = 0;
    std::string gerberName = "in.pho";
    std::uint8_t flags = GerberLeadingZerosOmitted | GerberAbsolute | Gerber360Arcs;
    std::uint32_t integerDigits = 3;
    std::uint32_t decimalDigits = 6;

    bool IsMetric() const { return (flags & GerberMetric) != 0; }
};

}  // namespace kestrovane
