#include "identify/excellon_extents.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "identify/block_reader.h"
#include "identify/board_size.h"
#include "support/line_input.h"
#include "support/numbers.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(double k, Point a) {
    return {k * a.x, k * a.y};
}

// A list of points as far as extents care: their box and the last of them.
struct PointBox {
    bool empty = true;
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    Point last;

    void Clear() { empty = true; }
    void Add(Point p) {
        if (empty) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            empty = false;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        last = p;
    }
    // Every point of `other`, moved by d, appended.
    void AddMoved(const PointBox& other, Point d) {
        if (other.empty)
            return;
        Add({other.minX + d.x, other.minY + d.y});
        Add({other.maxX + d.x, other.maxY + d.y});
        last = other.last + d;
    }
};

// The mirroring and swapping of a repeat, applied to each point of the pattern: mirrored first,
// then swapped.
struct RepeatTransform {
    bool mirrorX = false;
    bool mirrorY = false;
    bool swap = false;

    Point Apply(Point p) const {
        if (mirrorX)
            p.x = -p.x;
        if (mirrorY)
            p.y = -p.y;
        if (swap)
            std::swap(p.x, p.y);
        return p;
    }
    // An axis-parallel box stays one: the images of two opposite corners span it.
    PointBox Apply(const PointBox& box) const {
        PointBox result;
        if (box.empty)
            return result;
        result.Add(Apply(Point{box.minX, box.minY}));
        result.Add(Apply(Point{box.maxX, box.maxY}));
        result.last = Apply(box.last);
        return result;
    }
};

// The raw extents take every point of the box, moved by d.
void TakeRawBox(CFileInfo& record, const PointBox& box, Point d) {
    if (box.empty)
        return;
    TakeRawX(record, box.minX + d.x);
    TakeRawX(record, box.maxX + d.x);
    TakeRawY(record, box.minY + d.y);
    TakeRawY(record, box.maxY + d.y);
}

// The X and Y of a line, each when its letter is there.
struct AxisValues {
    bool hasX = false;
    bool hasY = false;
    Point value;
};

double TokenValue(const char* letter, const CFileInfo& record, int longest) {
    return ParseCoordinateToken(TakeNumberAfterLetter(letter), record, longest);
}

AxisValues ReadAxes(const char* xLetter, const char* yLetter, const CFileInfo& record, int longest) {
    AxisValues axes;
    if (xLetter != nullptr) {
        axes.hasX = true;
        axes.value.x = TokenValue(xLetter, record, longest);
    }
    if (yLetter != nullptr) {
        axes.hasY = true;
        axes.value.y = TokenValue(yLetter, record, longest);
    }
    return axes;
}

AxisValues ReadLineAxes(const char* line, const CFileInfo& record, int longest) {
    return ReadAxes(std::strchr(line, 'X'), std::strchr(line, 'Y'), record, longest);
}

// The current point moves to (absolute) or by (incremental) each value present.
void MovePoint(Point& current, const AxisValues& axes, bool absolute) {
    if (axes.hasX)
        current.x = absolute ? axes.value.x : current.x + axes.value.x;
    if (axes.hasY)
        current.y = absolute ? axes.value.y : current.y + axes.value.y;
}

// Every line of a drill file is tried against a few prefixes, and most differ at their first
// character: compared here, without a call.
bool StartsWith(const char* line, const char* prefix) {
    for (; *prefix != '\0'; ++prefix, ++line) {
        if (*line != *prefix)
            return false;
    }
    return true;
}

bool Contains(const char* line, const char* text) {
    return std::strstr(line, text) != nullptr;
}

int ReadLine(Conversion& c, const CFileInfo& record) {
    return ReadStreamLine(c.input, *c.input.InputFile, c.out.ApertureFilePath,
                          static_cast<TranslationMode>(record.m_translationMode));
}

// ---- Excellon ----

struct ExcellonPatterns {
    PointBox patterns;
    PointBox recorded;
    Point origin;
    Point accumulated;
    bool recording = false;
};

// `count` repeats of the pattern list, each `offset` further on.
void RepeatPattern(ExcellonPatterns& s, CFileInfo& record, Point& current, Point offset, long long count,
                   const RepeatTransform& transform) {
    if (count <= 0)
        return;
    const Point first = s.accumulated + offset;
    const Point lastRepeat = s.accumulated + static_cast<double>(count) * offset;
    s.accumulated = lastRepeat;
    if (s.patterns.empty)
        return;
    const PointBox pattern = transform.Apply(s.patterns);
    // The copies lie along a line, so the first and the last bound them all.
    TakeRawBox(record, pattern, s.origin + first);
    TakeRawBox(record, pattern, s.origin + lastRepeat);
    if (!record.m_absolute)
        current = s.origin + lastRepeat + pattern.last;
    if (s.recording) {
        s.recorded.AddMoved(pattern, first);
        s.recorded.AddMoved(pattern, lastRepeat);
    }
}

// A drilled point: counted, taken into the extents and recorded when a pattern is being recorded.
void TakeDrilledPoint(ExcellonPatterns& s, CFileInfo& record, const Point& current, const AxisValues& axes) {
    if (axes.hasX) {
        record.m_coordCount += 1;
        TakeRawX(record, current.x);
    }
    if (axes.hasY) {
        record.m_coordCount += 1;
        TakeRawY(record, current.y);
    }
    if (s.recording)
        s.recorded.Add(current - s.origin);
}

}  // namespace

void ScanExcellonCoordinates(Conversion& c, CFileInfo& record, int longest) {
    LineInput& in = c.input;
    ExcellonPatterns s;
    Point current;
    ResetExtents(record);
    if (in.InputFile == nullptr)
        return;
    RewindInput(in);
    bool pending = false;  // InputLine holds a line read ahead that is still to be handled
    for (;;) {
        if (!pending && ReadLine(c, record) < 0)
            break;
        pending = false;
        const char* line = in.InputLine;
        if (StartsWith(line, "M25")) {
            s.origin = current;
            s.recording = true;
            s.accumulated = {};
        } else if (StartsWith(line, "M01")) {
            current = s.origin;
            s.patterns.AddMoved(s.recorded, {});
            s.recorded.Clear();
        } else if (Contains(line, "M02")) {
            // M02 alone repeats the pattern where it was recorded; with an offset, that much
            // further on from the previous repeat.
            if (std::strlen(line) < 4 || line[3] == '\n' || line[3] == '\r')
                s.accumulated = {};
            const Point offset = ReadLineAxes(line, record, longest).value;
            RepeatTransform transform;
            transform.mirrorX = Contains(line, "M80");
            transform.mirrorY = Contains(line, "M90");
            transform.swap = Contains(line, "M70");
            long long count = 1;
            bool resetAfter = false;
            if (line[0] == 'R') {
                // "R3M02X1000": the pattern three more times; a plain "M02" after it ends the
                // repeats and counts as one of them.
                const long long n = AtoI(line + 1);
                if (ReadLine(c, record) >= 0) {
                    if (std::strcmp(in.InputLine, "M02\n") == 0) {
                        count = n;
                        resetAfter = true;
                    } else {
                        count = n - 1;
                        pending = true;
                    }
                } else {
                    count = n - 1;
                }
            }
            RepeatPattern(s, record, current, offset, count, transform);
            if (resetAfter)
                s.accumulated = {};
        } else if (StartsWith(line, "M08")) {
            s.recording = false;
            s.patterns.Clear();
            s.recorded.Clear();
        } else if (StartsWith(line, "G0") && line[2] >= '0' && line[2] <= '3') {
            const AxisValues axes = ReadLineAxes(line, record, longest);
            MovePoint(current, axes, record.m_absolute);
            TakeDrilledPoint(s, record, current, axes);
        } else if (line[0] == 'X' || line[0] == 'Y') {
            const AxisValues axes =
                ReadAxes(line[0] == 'X' ? line : nullptr, std::strchr(line, 'Y'), record, longest);
            MovePoint(current, axes, record.m_absolute);
            TakeDrilledPoint(s, record, current, axes);
        } else if (line[0] == 'R') {
            // "R4X0500": the last hole four more times, each 0500 further on.
            const long long n = AtoI(line + 1);
            if (n > 0) {
                const Point step = ReadLineAxes(line, record, longest).value;
                const Point first = current + step;
                current = current + static_cast<double>(n) * step;
                TakeRawX(record, first.x);
                TakeRawY(record, first.y);
                TakeRawX(record, current.x);
                TakeRawY(record, current.y);
                if (s.recording) {
                    s.recorded.Add(first - s.origin);
                    s.recorded.Add(current - s.origin);
                }
            }
        }
    }
    record.m_curX = current.x;
    record.m_curY = current.y;
}

// ---- Sieb & Meyer ----

void ScanSiebMeyerCoordinates(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, int longest,
                              bool guess) {
    LineInput& in = c.input;
    PointBox patterns;
    PointBox recorded;
    Point origin;
    Point current;
    int level = 0;
    if (in.InputFile != nullptr) {
        RewindInput(in);
        while (ReadLine(c, record) >= 0) {
            const char* line = in.InputLine;
            if (Contains(line, "G90"))
                record.m_absolute = true;
            else if (Contains(line, "G91"))
                record.m_absolute = false;
            if (const char* open = std::strstr(line, "M31")) {
                // M31 opens a pattern; each further M31 in the line nests one more, starting
                // where the drill stands.
                patterns.Clear();
                recorded.Clear();
                level = 1;
                for (open = std::strstr(open + 3, "M31"); open != nullptr;
                     open = std::strstr(open + 3, "M31")) {
                    origin = current;
                    level += 1;
                }
            }
            if (Contains(line, "M50") || Contains(line, "M60") || Contains(line, "M70") ||
                Contains(line, "M80") || Contains(line, "M90")) {
                current = origin;
                // A repeat without an open pattern leaves the level at 0, where holes count.
                if (level > 0)
                    level -= 1;
                patterns.AddMoved(recorded, {});
                recorded.Clear();
                const Point offset = ReadLineAxes(line, record, longest).value;
                RepeatTransform transform;
                transform.mirrorX = Contains(line, "M80");
                transform.mirrorY = Contains(line, "M70");
                if (!patterns.empty) {
                    const PointBox pattern = transform.Apply(patterns);
                    current = origin + offset;
                    if (!record.m_absolute)
                        current = current + pattern.last;
                    if (level > 0)
                        recorded.AddMoved(pattern, offset);
                    TakeRawBox(record, pattern, origin + offset);
                }
            } else if (line[0] == 'T') {
                current = origin;
            } else if (line[0] == 'X' || line[0] == 'Y') {
                const AxisValues axes = ReadLineAxes(line, record, longest);
                MovePoint(current, axes, record.m_absolute);
                if (level == 0) {
                    if (axes.hasX) {
                        record.m_coordCount += 1;
                        TakeRawX(record, current.x);
                    }
                    if (axes.hasY) {
                        record.m_coordCount += 1;
                        TakeRawY(record, current.y);
                    }
                } else {
                    recorded.Add(current - origin);
                }
            }
        }
    }
    record.m_curX = current.x;
    record.m_curY = current.y;
    FinishFileRecord(context, record, longest, guess);
}

// ---- Wessel ----

void ScanWesselCoordinates(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, int longest,
                           bool guess) {
    LineInput& in = c.input;
    Point current;
    Point offset;
    if (in.InputFile != nullptr) {
        RewindInput(in);
        while (ReadLine(c, record) >= 0) {
            const char* line = in.InputLine;
            int code = 0;
            if (Scan(line, "M%d", code) != 1)
                continue;
            switch (code) {
                case 15:
                    // Drills where it stands before it moves on.
                    TakeRawX(record, offset.x + current.x);
                    TakeRawY(record, offset.y + current.y);
                    [[fallthrough]];
                case 0:
                case 1: {
                    const AxisValues axes = ReadLineAxes(line, record, longest);
                    MovePoint(current, axes, record.m_absolute);
                    if (code == 0)
                        break;
                    if (axes.hasX) {
                        record.m_coordCount += 1;
                        TakeRawX(record, offset.x + current.x);
                    }
                    if (axes.hasY) {
                        record.m_coordCount += 1;
                        TakeRawY(record, offset.y + current.y);
                    }
                    break;
                }
                case 13:
                case 42: {
                    const AxisValues axes = ReadLineAxes(line, record, longest);
                    if (axes.hasX)
                        offset.x = axes.value.x;
                    if (axes.hasY)
                        offset.y = axes.value.y;
                    break;
                }
                default:
                    break;
            }
        }
    }
    record.m_curX = current.x;
    record.m_curY = current.y;
    FinishFileRecord(context, record, longest, guess);
}

}  // namespace kestrovane
