#pragma once

// Shape mappers and small helpers that several readers share: each works on CurrentAperture,
// which the reader has filled from its line.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "conversion/conversion.h"
#include "support/string_util.h"

namespace kestrovane {

// The next line of the list for a reader that reads its rows itself; true when a line was read.
// The aperture starts the row from nothing, as it does for a line the driver hands on, but for
// what `keep` names.
bool ReadRow(Conversion& c, RowCarryOver keep = RowCarryOver::Nothing);

// FindStringNoCaseN of the shape word in table on n characters. Absent: ReportUnrecognizedShape
// and -1; present: counted, and the index.
int LookupShapeWord(Conversion& c, TextTable table, unsigned n);

// Scans text with pattern into size X and size Y; true when both were read.
bool ScanTwoSizes(Conversion& c, const char* text, std::string_view pattern);

// Copies from into to, then replacement into from (both cut to their buffers): moves a word one
// field to the right and puts another in its place.
template <std::size_t N, std::size_t M>
void ShiftWords(char (&to)[N], char (&from)[M], std::string_view replacement) {
    const std::size_t n = std::min(std::strlen(from), N - 1);
    std::memmove(to, from, n);
    to[n] = '\0';
    const std::size_t m = std::min(replacement.size(), M - 1);
    std::memcpy(from, replacement.data(), m);
    from[m] = '\0';
}

// Copies a word into a word buffer, cut to the buffer (at most N-1 characters and a NUL).
template <std::size_t N>
void CopyWord(char (&to)[N], std::string_view from) {
    from = from.substr(0, from.find('\0'));
    const std::size_t n = std::min(from.size(), N - 1);
    std::memmove(to, from.data(), n);
    to[n] = '\0';
}

// The definition of `name` among the definitions a list gave first (any record with a `name`):
// of several definitions of one name, the last in the file counts. Null when there is none.
template <typename Definition>
const Definition* FindLastDefinition(const std::vector<Definition>& definitions, std::string_view name) {
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) {
        if (it->name == name)
            return &*it;
    }
    return nullptr;
}

// One unrecognised aperture more and error 5 (syntax error) for the current line.
void ReportSyntaxError(Conversion& c);

// Mentor: CIR, DON, REC on 3 characters. A circle or donut keeps the smaller size as Y; a
// rectangle turns by quarter turns of `rotation`. Unknown words map to a custom aperture with the
// rotation in its name.
void EmitMentorShape(Conversion& c, int rotation);
// Pads: the D code checked, then RND, SQR, REC, OVA, SQU, THE, MOR, LIN, ROU, ANN, ODD on 3
// characters. A thermal (THE) scales its own values; its gap and spoke count are the first two
// numbers of word4.
void EmitPadsShape(Conversion& c);
// P-CAD: the D code checked, then ROU, SQU, REC, OVA, THE, TAR, OBL on 3 characters; rectangles
// and obrounds turn by quarter turns of `rotation`.
void EmitPcadShape(Conversion& c, int rotation);
// Protel and TraxMaker, by the index of the reader's word table (circul, roundr, rectan, square,
// relief, morie, moire, crossh, round, rounde, draw, octago; -1 for an unknown word): the D code
// checked, then the shape. The third size is a hole, a corner radius, or (unknown words) the angle.
void EmitProtelShape(Conversion& c, int index);
// Theda and ORV501: ROUN, SQUA, RECT, DONU, TARG, THER, POIN, POEX, OBRO, OCTA, DIAM on 4
// characters. A point aperture (POIN, POEX) is numbered by a counter that lives as long as the
// module.
void EmitThedaShape(Conversion& c);
// Zuken, by the index of the reader's word table (cir, squ, the, dou, rou, ann, dia, obl, sqr, rec;
// -1 unknown); the reader has counted.
void EmitZukenShape(Conversion& c, int index, int angle);
// "Ap Source 33": a word beginning with "---" is an empty column; else Round, Squar, Targe, Therm
// on 5 characters.
void EmitApSource33Shape(Conversion& c);
// "Ap Source 16": a column " %*u %u %80s %*s %lfx%lf" into D code, shape word, size X and size Y
// (size Y 0 when absent); true with at least 3 fields.
bool ScanApSource16Column(Conversion& c, const char* text);
// "Ap Source 16": ROUND, SQUARE on 6 characters; a ROUND with an inner size is a thermal.
void EmitApSource16Shape(Conversion& c);

}  // namespace kestrovane
