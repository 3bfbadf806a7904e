/*
 * Writes the environment file of a conversion and closes its files. Records pass through
 * WriteEnvironmentText, which puts the header before the first one, so CurrentGerberFormat must be
 * filled in by then. The trailer reads LayerList and needs the open output, so it comes before
 * FreeLayerList and CloseConversionFiles.
 */
#include "conversion/environment_file.h"

#include <string>

namespace kestrovane {

bool EnvironmentOutputActive(const Conversion& c) {
    return !IsQuietMode(c) && c.out.OutputFile != nullptr;
}

int WriteEnvironmentText(Conversion& c, std::string_view text) {
    if (!EnvironmentOutputActive(c))
        return 0;
    GerberFormat& format = c.out.CurrentGerberFormat;
    OutputFile& file = *c.out.OutputFile;
    // The mark lives in the format, not in the file: closing the output leaves it set, and a next
    // file gets no header until it is cleared.
    if (format.written == 0) {
        format.written = 1;
        file.Write(fmt::sprintf("[<4\n%s\n%u %u %u\n", format.gerberName, format.integerDigits,
                                format.decimalDigits, static_cast<unsigned>(format.flags)));
    }
    file.Write(text);
    // The header is not counted: a first record "10 0 0.05 0\n" gives 12.
    return static_cast<int>(text.size());
}

void WriteEnvironmentTrailer(Conversion& c) {
    WriteEnvironmentLine(c, "0\n");
    for (const LayerListNode& node : c.units.LayerList) {
        WriteEnvironmentLine(c, "%u %u %u %s 0 %u\n", node.index, node.colour, node.type,
                             static_cast<const char*>(node.name), node.index);
    }
    WriteEnvironmentLine(c, "0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n");
}

void WriteGerberFormatHeader(const GerberFormat& format, OutputFile& file) {
    const char zeros = (format.flags & GerberLeadingZerosOmitted) != 0 ? 'L' : 'T';
    const char coordinates = (format.flags & GerberAbsolute) != 0 ? 'A' : 'I';
    // The two counts stand side by side, so each must be a single digit.
    file.Write(fmt::sprintf("*%%FS%c%cX%u%uY%u%u*%%\n", zeros, coordinates, format.integerDigits,
                            format.decimalDigits, format.integerDigits, format.decimalDigits));
    file.Write(fmt::sprintf("%%MO%s*%%\n", format.IsMetric() ? "MM" : "IN"));
}

void CloseConversionFiles(Conversion& c) {
    c.input.InputLineNumber = 0;
    c.input.InputFile.reset();
    // From here on EnvironmentOutputActive is false and later records are dropped.
    c.out.OutputFile.reset();
    c.errors.ErrorOutputFile.reset();
}

void FreeLayerList(Conversion& c) {
    c.units.LayerList.clear();
}

bool IsProgressCancelled(const Conversion& c) {
    return c.readers.ProgressCancelled != 0;
}

}  // namespace kestrovane
