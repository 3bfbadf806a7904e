// "Ap Source 13": a report of the apertures of several Gerber files, file by file. Its header
// (headers/ap_source_13.cpp) collects each file's name, number format and units; this reader
// adds the file's aperture definitions to the front of each Gerber file.

#include <fmt/printf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/readers/gerber_rewrite.h"
#include "conversion/readers/shape_helpers.h"
#include "platform/message_box.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The question and the final message name the files while their text stays this short.
constexpr std::size_t QuestionNamesLimit = 400;
constexpr std::size_t FinalMessageLimit = 488;

// A D code text, and the fields that "D%9s - %80s %lf" read from the line's second character
// (after the blank that the report puts first): 3 for a shape word and a size, 2 for a shape
// described in words, fewer for any other line.
int ScanBlockLine(Conversion& c, char (&dcodeText)[10]) {
    const char* line = c.input.InputLine;
    if (line[0] == '\0')
        return -1;
    Aperture& a = c.out.CurrentAperture;
    return Scan(line + 1, "D%9s - %80s %lf", dcodeText, a.shapeWord, a.x);
}

// The description of a shape in words begins at the line's ninth character, behind " D123 - ".
const char* ShapeText(const char* line) {
    return std::strlen(line) >= 8 ? line + 8 : "";
}

bool BeginsWith(const char* text, std::string_view prefix) {
    return std::string_view(text).starts_with(prefix);
}

// The primitives of a complex aperture, one a line, until a line that is none:
//
//        +C,50,X0,Y0           a circle: exposure (+ on, - off), diameter, centre
//        +L,10,X-25,Y0,X25,Y0  a line: exposure, width, start, end
//
// They go into the macro that the caller has begun; the line that ends them stays in InputLine.
void WriteMacroPrimitives(Conversion& c, OutputFile& out, double scale) {
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        char word[81] = {};
        double size = 0;
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        const int n = Scan(in.InputLine, " %80[^,],%lf,X%lf,Y%lf,X%lf,Y%lf", word, size, x1, y1, x2, y2);
        if (n != 4 && n != 6)
            return;
        const unsigned exposure = word[0] == '+' ? 1 : 0;
        switch (word[1]) {
            case 'C':
                out.Write(fmt::sprintf("1,%u,%g,%g,%g*", exposure, size * scale, x1 * scale, y1 * scale));
                break;
            case 'L':
                out.Write(fmt::sprintf("20,%u,%g,%g,%g,%g,%g*", exposure, size * scale, x1 * scale,
                                       y1 * scale, x2 * scale, y2 * scale));
                break;
            default:
                ReportSyntaxError(c);
                break;
        }
    }
}

// A two-field line names a shape in words: a complex aperture (a macro of its own) or an octagon.
// Without out, the line is only counted (a trial).
void ReadShapeInWords(Conversion& c, unsigned dcode, double scale, OutputFile* out) {
    ++c.out.RecognizedApertureCount;
    const char* text = ShapeText(c.input.InputLine);
    char name[81] = {};
    double sides = 0;
    double edge = 0;
    if (Scan(text, "IS COMPLEX APERTURE %80s", name) == 1) {
        if (out == nullptr)
            return;
        out->Write(fmt::sprintf("%%AM%s*", name));
        WriteMacroPrimitives(c, *out, scale);
        out->Write("%\n");
        out->Write(fmt::sprintf("%%ADD%u%s*%%\n", dcode, name));
    } else if (Scan(text, "OCTAGON SIDES %lf    RECTANLE EDGE %lf", sides, edge) == 2) {
        if (out != nullptr)
            out->Write(fmt::sprintf("%%ADD%uP,%gX8*%%\n", dcode, sides * scale));
    } else {
        UncountRecognized(c);
        ReportSyntaxError(c);
    }
}

// A three-field line: a round or square aperture of one size.
void ReadShapeWithSize(Conversion& c, unsigned dcode, double scale, OutputFile* out) {
    ++c.out.RecognizedApertureCount;
    const Aperture& a = c.out.CurrentAperture;
    const double size = a.x * scale;
    if (BeginsWith(a.shapeWord, "ROUND")) {
        if (out != nullptr)
            out->Write(fmt::sprintf("%%ADD%uC,%g*%%\n", dcode, size));
    } else if (BeginsWith(a.shapeWord, "SQUARE")) {
        if (out != nullptr)
            out->Write(fmt::sprintf("%%ADD%uR,%gX%g*%%\n", dcode, size, size));
    } else {
        UncountRecognized(c);
        ReportSyntaxError(c);
    }
}

unsigned DCodeOf(const char* text) {
    return static_cast<unsigned>(SafeAtoi(text));
}

// The names of the files joined by ", " while the text stays below limit.
std::string JoinNames(std::string text, const std::vector<std::string>& names, std::size_t limit) {
    bool first = true;
    for (const std::string& name : names) {
        const std::size_t added = name.size() + (first ? 0 : 2);
        if (text.size() + added >= limit)
            break;
        if (!first)
            text += ", ";
        text += name;
        first = false;
    }
    return text;
}

// The block of one Gerber file, from its first line (in InputLine) to the first line that is not
// an aperture (left in InputLine), written into out; then the old content of the file.
void WriteApSource13File(Conversion& c, const GerberFileRecord& record, OutputFile& out,
                         GerberCopySource& source) {
    // The output is in millimetres when the file's format says so; the record's scale gives
    // centimetres then.
    const double scale = record.scale * (record.format.IsMetric() ? 10.0 : 1.0);
    WriteGerberFormatHeader(record.format, out);
    char dcodeText[10] = {};
    int fields = ScanBlockLine(c, dcodeText);
    while (fields >= 2) {
        const unsigned dcode = DCodeOf(dcodeText);
        if (fields == 3) {
            ReadShapeWithSize(c, dcode, scale, &out);
        } else {
            ReadShapeInWords(c, dcode, scale, &out);
        }
        if (ReadInputLine(c.input) != 0)
            break;
        fields = ScanBlockLine(c, dcodeText);
    }
    for (int byte = source.Get(); byte >= 0; byte = source.Get())
        out.Put(static_cast<char>(byte));
}

void RewriteApSource13Files(Conversion& c) {
    std::vector<GerberFileRecord>& records = c.units.GerberFileRecords;
    // A report that names no Gerber file has nothing to add anywhere: nothing is asked or changed.
    if (records.empty())
        return;
    std::vector<std::string> names;
    std::vector<std::string> paths;
    // A name from the report counts only as a file of the report's own folder.
    const std::string folder = FolderOf(c.out.ApertureFileRealPath);
    for (const GerberFileRecord& record : records) {
        names.emplace_back(record.name);
        paths.push_back(FindFileInFolderNoCase(folder, record.name).value_or(std::string()));
    }

    const std::string question = fmt::sprintf(
        "In order to import this aperture information Kestrovane will add extended Gerber information to "
        "%s.  Continue?",
        JoinNames("", names, QuestionNamesLimit));
    if (!OpenProgressWindow(c))
        ReportError(c, 7, c.input.InputLineNumber, c.out.ApertureFilePath);
    std::uint64_t counter = 0;
    const std::uint64_t step = TotalFileSize(paths) / 100;
    if (!AskYesNo(question, {}, MessageIcon::Question))
        throw ConversionAbortJump{};

    std::vector<std::string> rewritten;
    LineInput& in = c.input;
    bool got = ReadInputLine(in) == 0;
    while (got && rewritten.size() < records.size()) {
        char dcodeText[10] = {};
        if (ScanBlockLine(c, dcodeText) < 2) {
            got = ReadInputLine(in) == 0;
            continue;
        }
        if (IsProgressCancelled(c))
            AbortImport(c);
        const std::size_t k = rewritten.size();
        const GerberFileRecord& record = records[k];
        if (paths[k].empty()) {
            ReportError(c, 2, names[k]);
            throw ConversionAbortJump{};
        }
        RewriteGerberFile(
            c, paths[k], names[k], counter, step,
            [&](OutputFile& out, GerberCopySource& source) { WriteApSource13File(c, record, out, source); });
        rewritten.push_back(names[k]);
        got = ReadInputLine(in) == 0;
    }

    const std::string message =
        JoinNames("Extended Gerber information has been added to ", rewritten, FinalMessageLimit) + ".";
    ShowMessageUnlessQuiet(c.app, "%s", message);
}

// A trial: the aperture lines right after the first line, of which only the last is judged.
void TryApSource13(Conversion& c) {
    char dcodeText[10] = {};
    int fields = -1;
    std::string lastLine;
    while (ReadInputLine(c.input) == 0) {
        fields = ScanBlockLine(c, dcodeText);
        if (fields < 2)
            break;
        lastLine = c.input.InputLine;
    }
    if (fields == 2) {
        // Only at the end of the file, where InputLine is empty: the last aperture line is judged.
        const std::size_t n = std::min(lastLine.size(), InputLineCapacity);
        std::memcpy(c.input.InputLine, lastLine.data(), n);
        c.input.InputLine[n] = '\0';
        ReadShapeInWords(c, DCodeOf(dcodeText), 1.0, nullptr);
        return;
    }
    ReadShapeWithSize(c, DCodeOf(dcodeText), 1.0, nullptr);
}

// Releases the progress window and the file records however the reader ends.
class ApertureImportEnd {
  public:
    explicit ApertureImportEnd(Conversion& c) : c_(c) {}
    ~ApertureImportEnd() { EndApertureImport(c_); }
    ApertureImportEnd(const ApertureImportEnd&) = delete;
    ApertureImportEnd& operator=(const ApertureImportEnd&) = delete;

  private:
    Conversion& c_;
};

}  // namespace

// For each Gerber file the report has its header lines (read by the header step), then its
// apertures, one a line behind a blank:
//
//      D 10 - ROUND 50
//      D 11 - SQUARE 60
//      D100 - OCTAGON SIDES 60    RECTANLE EDGE 20
//      D 12 - IS COMPLEX APERTURE PAD1
//        +C,50,X0,Y0
//        -C,20,X0,Y0
//
// A run of aperture lines is the block of the next file of the header, in order; the line after
// the primitives of a complex aperture is passed over. Each file gets its format statement and one
// aperture definition per line at its front, its sizes in its own units.
bool ReadApSource13Line(Conversion& c) {
    if (IsQuietMode(c)) {
        TryApSource13(c);
        return true;
    }
    const ApertureImportEnd end(c);
    try {
        RewriteApSource13Files(c);
    } catch (const ConversionAbortJump&) {
        EndApertureImport(c);
        throw ConversionEndJump{};
    }
    return true;
}

}  // namespace kestrovane
