#pragma once

#include <cstdint>
#include <cstring>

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

// What a row of an aperture list takes over from the row before it. A few formats say so: a
// ditto mark stands for the shape of the aperture before, a heading names the shape of the rows
// below it, a power aperture without sizes of its own takes those of the aperture defined before.
enum class RowCarryOver : std::uint8_t {
    Nothing,
    ShapeWord,
    Sizes,  // x and y
};

// Starts the aperture of a new row: every field but those `keep` names is 0 or empty, so that no
// size, rotation or word of an earlier row stands where a row gives none.
inline void StartRow(Aperture& a, RowCarryOver keep = RowCarryOver::Nothing) {
    switch (keep) {
        case RowCarryOver::Nothing:
            a = Aperture{};
            return;
        case RowCarryOver::ShapeWord: {
            char shapeWord[sizeof a.shapeWord];
            std::memcpy(shapeWord, a.shapeWord, sizeof shapeWord);
            a = Aperture{};
            std::memcpy(a.shapeWord, shapeWord, sizeof shapeWord);
            return;
        }
        case RowCarryOver::Sizes: {
            const double x = a.x;
            const double y = a.y;
            a = Aperture{};
            a.x = x;
            a.y = y;
            return;
        }
    }
}

}  // namespace kestrovane
