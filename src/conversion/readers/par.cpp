// "Par": an aperture-wheel list. Its Gerber files mount a wheel by an instruction of their own,
//
//     MOUNT APERTURE WHEEL 2*
//
// in whose place the rewritten file gets the aperture definitions of that wheel.

#include <fmt/printf.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/dialogs/dlg_gerber_files.h"
#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/readers/gerber_rewrite.h"
#include "platform/message_box.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// The body of one aperture definition of a wheel: "10C,0.05".
using ParApertureDefinition = std::string;

// One wheel of the list and its aperture definitions, in list order.
struct ParWheel {
    int number = 0;
    std::vector<ParApertureDefinition> definitions;
};

// What the list has said so far. The sizes are as the list gives them; each definition scales its
// own copy.
struct ParListState {
    char shape = 'C';
    double firstSize = 0;
    double secondSize = 0;
    int wheelNumber = 0;
    bool endOfWheel = false;
    // A hole given by "ROUND APPERTURES WITH" is scaled only in a wheel that the station lines
    // began; a donut's hole, a share of its own size, is always in the units of that size.
    bool scaleSecondSize = false;
    bool secondSizeOfDonut = false;
};

void StartParWheel(std::vector<ParWheel>& wheels, int number) {
    wheels.push_back(ParWheel{number, {}});
}

// A station line defines one aperture of the current wheel:
//
//     STATIONNUMBER 1 LINEWIDTH 10 FLASHNUMBER D10 ;ROUND
//     STATIONNUMBER 9 LINEWIDTH 30 FLASHNUMBER D20 ;SQUARE
//     STATIONNUMBER 5 FLASHNUMBER D14 ( 0.254 MM = 10 ) ;DONUT
//
// Its size follows LINEWIDTH, or stands in parentheses (in millimetres first, then behind '=' in
// the list's own units); a line without either keeps the size before. The D code is the number of
// two or more digits behind the line's last D, else the D code of the wheel position (so D20 for
// the second line, but D10 for the first, whose last D is that of ROUND). A wheel begins anew at
// D10 or after D73 (the 24th position).
void ReadParStation(Conversion& c, std::vector<ParWheel>& wheels, ParListState& s, unsigned station) {
    const char* line = c.input.InputLine;
    bool scaled = true;
    if (const char* width = std::strstr(line, "LINEWIDTH")) {
        Scan(width, "LINEWIDTH %lf", s.firstSize);
    } else if (const char* parenthesis = std::strchr(line, '(')) {
        if (c.out.CurrentGerberFormat.IsMetric()) {
            Scan(parenthesis, "( %lf", s.firstSize);
            scaled = false;
        } else {
            Scan(parenthesis, "( %*lf %*s = %lf", s.firstSize);
        }
    }

    std::uint32_t dcode = AperturePositionToDCode(station);
    const char* d = std::strrchr(line, 'D');
    if (d != nullptr && IsAsciiDigit(d[1]) && IsAsciiDigit(d[2]))
        Scan(d + 1, "%u", dcode);

    if (const char* semicolon = std::strchr(line, ';')) {
        const std::string_view shape(semicolon);
        if (shape.starts_with(";ROUND")) {
            s.shape = 'C';
            s.secondSize = 0;
            s.secondSizeOfDonut = false;
        } else if (shape.starts_with(";SQUARE")) {
            s.shape = 'R';
            s.secondSize = 0;
            s.secondSizeOfDonut = false;
        } else if (shape.starts_with(";DONUT")) {
            s.shape = 'C';
            s.secondSize = 0.6 * s.firstSize;
            s.secondSizeOfDonut = true;
        }
    }

    double first = s.firstSize;
    double second = s.secondSize;
    if (scaled) {
        first *= c.units.UnitsScale;
        if (s.scaleSecondSize || s.secondSizeOfDonut)
            second *= c.units.UnitsScale;
    }

    if (wheels.empty() || (!wheels.back().definitions.empty() && (dcode == 10 || s.endOfWheel))) {
        ++s.wheelNumber;
        StartParWheel(wheels, s.wheelNumber);
        s.scaleSecondSize = true;
    }
    s.endOfWheel = dcode == 73;

    std::string definition;
    if (s.shape == 'R') {
        definition = fmt::sprintf("%uR,%gX%g", dcode, first, first);
    } else if (second == 0) {
        definition = fmt::sprintf("%uC,%g", dcode, first);
    } else {
        definition = fmt::sprintf("%uC,%gX%g", dcode, first, second);
    }
    wheels.back().definitions.push_back(std::move(definition));
}

// The list after its header:
//
//     ;APERTUREWHEEL 1
//     STATIONNUMBER 1 LINEWIDTH 10 FLASHNUMBER D10 ;ROUND
//     ;    SQUARE PADS
//     STATIONNUMBER 2 LINEWIDTH 60 FLASHNUMBER D11
//     ; ROUND APPERTURES WITH 0.02
//
// A wheel line begins a wheel of that number with round apertures; "SQUARE PADS" makes the
// apertures after it square; "ROUND APPERTURES WITH" gives a hole to the round apertures after it
// that name no shape of their own.
void ReadParWheels(Conversion& c, std::vector<ParWheel>& wheels) {
    LineInput& in = c.input;
    ParListState s;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        int wheel = 0;
        unsigned station = 0;
        double hole = 0;
        if (Scan(line, ";APERTUREWHEEL %d", wheel) == 1 || Scan(line, "APERTUREWHEEL %d", wheel) == 1) {
            s.wheelNumber = wheel;
            StartParWheel(wheels, wheel);
            s.shape = 'C';
            s.secondSize = 0;
            s.secondSizeOfDonut = false;
            s.endOfWheel = false;
        } else if (Scan(line, "STATIONNUMBER %u", station) == 1) {
            ReadParStation(c, wheels, s, station);
        } else if (std::string_view(line).starts_with(";    SQUARE PADS")) {
            s.shape = 'R';
        } else if (Scan(line, "; ROUND APPERTURES WITH %lf", hole) == 1) {
            s.secondSize = hole;
            s.secondSizeOfDonut = false;
            s.scaleSecondSize = false;
        }
    }
}

const ParWheel* FindParWheel(const std::vector<ParWheel>& wheels, int number) {
    // The wheel made last wins.
    for (auto wheel = wheels.rbegin(); wheel != wheels.rend(); ++wheel) {
        if (wheel->number == number)
            return &*wheel;
    }
    return nullptr;
}

// The instruction's text behind its M, line feeds left out; the mount instruction has exactly
// these 20 characters before its wheel number.
constexpr std::string_view MountText = "OUNT APERTURE WHEEL ";
// The most characters its wheel number may take up to the '*'.
constexpr std::size_t MountNumberLimit = 15;

// Behind an M: a mount instruction is consumed and its wheel's definitions are written; true. Any
// other text is given back to be copied; false.
bool ReplaceMountInstruction(const std::vector<ParWheel>& wheels, OutputFile& out, GerberCopySource& source) {
    std::vector<int> read;
    std::string kept;
    const auto give_back = [&] {
        for (auto byte = read.rbegin(); byte != read.rend(); ++byte)
            source.Unget(*byte);
        return false;
    };
    while (kept.size() < MountText.size()) {
        const int byte = source.Get();
        if (byte < 0)
            return give_back();
        read.push_back(byte);
        if (byte != '\n')
            kept += static_cast<char>(byte);
    }
    if (kept != MountText)
        return give_back();
    std::string number;
    for (;;) {
        const int byte = source.Get();
        if (byte < 0)
            return give_back();
        read.push_back(byte);
        if (byte == '*')
            break;
        if (byte == '\n')
            continue;
        number += static_cast<char>(byte);
        if (number.size() > MountNumberLimit)
            return give_back();
    }
    if (const ParWheel* wheel = FindParWheel(wheels, SafeAtoi(SkipToNumber(number.c_str())))) {
        for (const ParApertureDefinition& definition : wheel->definitions)
            out.Write(fmt::sprintf("\n%%ADD%s*%%", definition));
        out.Write("\n");
    }
    return true;
}

// The copy of a Par Gerber file: mount instructions become aperture definitions, and the G57
// codes go.
void CopyParGerberFile(const std::vector<ParWheel>& wheels, OutputFile& out, GerberCopySource& source) {
    for (int byte = source.Get(); byte >= 0; byte = source.Get()) {
        if (byte == 'M') {
            if (!ReplaceMountInstruction(wheels, out, source))
                out.Put('M');
            continue;
        }
        if (byte == 'G') {
            const int second = source.Get();
            if (second != '5') {
                out.Put('G');
                source.Unget(second);
                continue;
            }
            const int third = source.Get();
            if (third == '7')
                continue;
            out.Put('G');
            out.Put('5');
            source.Unget(third);
            continue;
        }
        out.Put(static_cast<char>(byte));
    }
}

// Frees the wheels and destroys the progress window.
void FreeParWheelList(Conversion& c, std::vector<ParWheel>& wheels) {
    wheels.clear();
    CloseProgressWindow(c);
}

class ParWheelsRelease {
  public:
    ParWheelsRelease(Conversion& c, std::vector<ParWheel>& wheels) : c_(c), wheels_(wheels) {}
    ~ParWheelsRelease() { FreeParWheelList(c_, wheels_); }
    ParWheelsRelease(const ParWheelsRelease&) = delete;
    ParWheelsRelease& operator=(const ParWheelsRelease&) = delete;

  private:
    Conversion& c_;
    std::vector<ParWheel>& wheels_;
};

void RewriteParFiles(Conversion& c, std::vector<ParWheel>& wheels) {
    if (!AskYesNo(
            "In order to import this aperture information Kestrovane will add extended Gerber information "
            "to your Gerber files. Continue?"))
        throw ConversionAbortJump{};
    CDlgGerberFiles dialog;
    if (dialog.DoModal() != DialogOk)
        throw ConversionAbortJump{};
    const std::vector<std::string> paths = dialog.GetPathNames();

    ReadParWheels(c, wheels);
    CloseAndClearFile(c.input.InputFile);
    if (!OpenProgressWindow(c))
        ReportError(c, 7, c.input.InputLineNumber, c.out.ApertureFilePath);
    std::uint64_t counter = 0;
    const std::uint64_t step = TotalFileSize(paths) / 100;
    const GerberFormat& format = c.out.CurrentGerberFormat;
    for (const std::string& path : paths) {
        if (IsProgressCancelled(c))
            AbortImport(c);
        RewriteGerberFile(c, path, path, counter, step, [&](OutputFile& out, GerberCopySource& source) {
            WriteGerberFormatHeader(format, out);
            CopyParGerberFile(wheels, out, source);
        });
    }
    ShowMessageUnlessQuiet(c.app, "%s",
                           "Aperture information has been added to selected Gerber files.  Please import "
                           "these gerber files in order to load apertures.");
}

}  // namespace

// A trial counts the station lines; nothing is asked or written.
bool ReadParLine(Conversion& c) {
    if (IsQuietMode(c)) {
        while (ReadInputLine(c.input) == 0) {
            unsigned station = 0;
            if (Scan(c.input.InputLine, "STATIONNUMBER %u", station) == 1)
                ++c.out.RecognizedApertureCount;
        }
        return true;
    }
    c.readers.ModifyingGerber = 0;
    std::vector<ParWheel> wheels;
    const ParWheelsRelease release(c, wheels);
    try {
        RewriteParFiles(c, wheels);
    } catch (const ConversionAbortJump&) {
        FreeParWheelList(c, wheels);
        throw ConversionEndJump{};
    }
    return true;
}

}  // namespace kestrovane
