/*
 * Turns the aperture that a reader has filled into calls on the emitters, either directly by shape
 * or through a table of shape words. All functions work on the one CurrentAperture, so a reader
 * fills the word and the sizes before it calls in, and several functions here overwrite a size on
 * the way. A lookup ends either in the entry's action with the count raised, or in an unknown path
 * that reports the word and leaves the count here alone.
 */
#include "conversion/readers/shape_words.h"

#include "support/line_input.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

}  // namespace

void Circle(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Circle);
}
void Square(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Square);
}
void Rectangle(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Rectangle);
}
void Obround(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Obround);
}
void Diamond(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Diamond);
}
void Octagon(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Octagon);
}
void Blank(Conversion& c) {
    EmitShape(c, ApertureShapeCode::Blank);
}

void CircleKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Circle);
}
void SquareKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Square);
}
void RectangleKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
}
void ObroundKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Obround);
}
void DiamondKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Diamond);
}
void OctagonKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Octagon);
}
void BlankKeepY(Conversion& c) {
    EmitShapeKeepY(c, ApertureShapeCode::Blank);
}

void CircleOfOneSize(Conversion& c) {
    // Sizes 50 and 50 go on as 50 and 0, while 50 and 30 stay as they are.
    if (Current(c).y == Current(c).x)
        Current(c).y = 0;
    CircleKeepY(c);
}
void SquareOfOneSize(Conversion& c) {
    if (Current(c).y == Current(c).x)
        Current(c).y = 0;
    SquareKeepY(c);
}
void DiamondOfOneSize(Conversion& c) {
    if (Current(c).y == Current(c).x)
        Current(c).y = 0;
    DiamondKeepY(c);
}
void OctagonOfOneSize(Conversion& c) {
    if (Current(c).y == Current(c).x)
        Current(c).y = 0;
    OctagonKeepY(c);
}

void DefaultThermal(Conversion& c) {
    c.emit.SkipThermalGapRule = 0;
    DefaultThermalKeepGapRule(c);
}

// The read size Y is lost: with size X 80, size Y becomes 64 and the gap 8.
void DefaultThermalKeepGapRule(Conversion& c) {
    Aperture& a = Current(c);
    a.y = 0.8 * a.x;
    EmitThermal(c, 0.1 * a.x, 45);
}

void ThermalOfReadInner(Conversion& c) {
    c.emit.SkipThermalGapRule = 0;
    EmitThermal(c, 0.1 * Current(c).x, 45);
}

void ThermalWithGapZ(Conversion& c) {
    c.emit.SkipThermalGapRule = 1;
    EmitThermal(c, Current(c).z, 45);
}

int FindShapeWord(const char* word, std::span<const ShapeWord> words, unsigned n) {
    if (word == nullptr)
        return -1;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A null word ends the table early, so entries behind it are not reached.
        if (words[i].word == nullptr)
            break;
        if (AgreeNoCaseN(word, words[i].word, n))
            return static_cast<int>(i);
    }
    return -1;
}

int EmitByShapeWord(Conversion& c, std::span<const ShapeWord> words, unsigned n) {
    return EmitByShapeWord(c, words, n, TakeUnknownPath);
}

int EmitByShapeWord(Conversion& c, std::span<const ShapeWord> words, unsigned n, ShapeAction unknown) {
    const int index = FindShapeWord(Current(c).shapeWord, words, n);
    if (index < 0) {
        unknown(c);
        return -1;
    }
    const ShapeWord& entry = words[static_cast<std::size_t>(index)];
    // Counted before the action runs, because an action may take the count back with
    // UncountRecognized when it cannot write the shape.
    if (entry.counted)
        ++c.out.RecognizedApertureCount;
    if (entry.action != nullptr)
        entry.action(c);
    return index;
}

int RecognizeShapeWord(Conversion& c, TextTable words, unsigned n) {
    const int index = FindStringNoCaseN(Current(c).shapeWord, words, n);
    if (index < 0) {
        TakeUnknownPath(c);
        return -1;
    }
    ++c.out.RecognizedApertureCount;
    return index;
}

int EmitByShapeWordDChecked(Conversion& c, std::span<const ShapeWord> words, unsigned n) {
    // Checked before the lookup, so a refused D code reaches neither an action nor the unknown
    // path.
    if (!ValidateDCode(c, true))
        return DCodeRefused;
    return EmitByShapeWord(c, words, n);
}

void TakeUnknownPath(Conversion& c) {
    ReportUnrecognizedShape(c);
    EmitCustomByName(c);
}

void TakeUnknownPathWithNextNumber(Conversion& c) {
    // The scan pointer must already stand behind the numbers the reader has taken.
    Current(c).y = NextNumber(c.input);
    TakeUnknownPath(c);
}

void TakeUnknownPathNamed(Conversion& c, std::string_view name) {
    ReportUnrecognizedShape(c);
    // The report is made whether or not the custom record is written.
    if (c.emit.MapUnrecognized != 0)
        EmitCustomNamed(c, name);
}

void SizesFromText(Conversion& c, char* text) {
    // The pointer stays in the caller's buffer, behind the second number: after "hr60x40x20" gives
    // 60 and 40, the next NextNumber gives 20. The text must therefore stay unchanged until the
    // last number is read.
    c.input.NumberScanPointer = text;
    Current(c).x = NextNumber(c.input);
    Current(c).y = NextNumber(c.input);
}

}  // namespace kestrovane
