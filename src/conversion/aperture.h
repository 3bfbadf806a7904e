#pragma once

#include <cstdint>

namespace kestrovane {

// The shape or record kind of a record of the environment file; the numbers are the file's.
enum class ApertureShapeCode : std::uint32_t {
    Circle = 0,
    Square = 1,
    Rectangle = 2,
    Obround = 3,
    DrawnObround = 4,
    Thermal = 5,
    Target = 6,
    Diamond = 8,
    Blank = 9,
    IntegerShape = 11,
    DrawnTarget = 13,
    Custom = 14,
    DrillTool = 15,
    Octagon = 16,
    RoundedRectangle = 17,
};

// The aperture being converted: filled by a reader from one line, consumed by an emitter.
// Sizes are in the list's own units.
struct Aperture {
    std::uint32_t dcode = 0;
    double x = 0;  // diameter, width, or outer diameter of a thermal
    double y = 0;  // height, or inner diameter of a thermal
    double rotation = 0;
    double extra = 0;
    double z = 0;  // corner radius, or hole
    char shapeWord[81] = {};
    char word2[81] = {};
    char word3[81] = {};
    char word4[101] = {};
    char word5[81] = {};
    char word6[81] = {};
};

}  // namespace kestrovane
