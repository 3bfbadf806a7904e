#pragma once

// The exports of the Kestrovane library and the records it shares with a host.
//
// Calls come one at a time, from the one thread that may show windows. Nothing here is re-entrant.

#include <cstdint>
#include <string>

#include <kestrovane/export.h>
#include <kestrovane/records.h>

// The argument record of the aperture import (`Kestrovane`). The host owns it; the library reads
// the "in" fields and writes the "out" fields back when the import was not refused or cancelled.
struct IMPORT_APERTURE_INFO {
    // in: the file is one of several imported with the same settings. 0: the units settings are
    // reset, the scale is 1 and the summary box ("Shapes: ... recognized") is shown at the end.
    std::uint8_t wildcardImport = 0;
    // in: the message mode of the call; KSV_QUIET keeps the messages back, any other value is
    // interactive.
    KSV_VERBOSE_MODE verboseMode = KSV_INTERACTIVE;
    // in: the number format of the Gerber files, used when the list's source format differs from
    // the previous call's (`previousSourceId`). Flag bits: 1 leading zeros omitted (clear: trailing
    // zeros), 2 absolute coordinates (clear: incremental), 4 metric, 8 360-degree arcs. The usual
    // values are 11, 3 and 6.
    std::uint8_t gerberFlags = 11;
    std::uint32_t integerDigits = 3;
    std::uint32_t decimalDigits = 6;
    // in/out: D codes 4 to 9 are accepted as apertures. Written back with the answer the user gave.
    std::uint8_t allowDCodes4Thru9 = 0;
    // in/out: load the Gerber files that the list names after the import; set from the parameter
    // list ("AutoLoad") or the import dialog's options.
    std::uint8_t autoLoad = 0;
    // in, loading a Gerber file: the Gerber file being loaded, or the aperture list itself when
    // `pathIsApertureList` is set. Not used by `Kestrovane`.
    const char* gerberPath = nullptr;
    std::uint8_t pathIsApertureList = 0;
    // in: all aperture files of the import use the same units (`unitsIndex`).
    std::uint8_t sameUnits = 0;
    // in: the units are still to be determined; they are asked and returned in `unitsIndex`.
    std::uint8_t unitsPending = 0;
    // in: the source format of the caller's previous conversion (0 to 111), 255 for none.
    std::uint8_t previousSourceId = 255;
    // in/out: the units of the list: 0 inches, 1 mils, 2 0.1 mils, 3 0.01 mils, 4 0.001 mils, 5 cm,
    // 6 mm, 7 0.1 mm, 8 0.01 mm, 9 microns. Applied when `sameUnits` is set and `unitsPending` is
    // not; written back when the caller did not fix the units.
    std::uint8_t unitsIndex = 0;
    // in: the parameter list, items "key=value" joined by ", " (keys "FileN", "FileT", "AutoLoad",
    // "AllowDCodes4Thru9", "Map", "AddLengthAndSize", "Units", "Wheel"; a comma inside a file name
    // is written as a TAB), or null.
    const char* params = nullptr;
    // out: the result list. It starts as a copy of `params` and receives the answers of this
    // import ("FileName", "FileType", "AutoLoadGerberFiles", "Units", "WheelSize",
    // "MapUnrecognizedToCustoms", "AddLengthAndSizeInCadstarFiles"), so that passing it back as
    // `params` repeats the import without a question.
    std::string result;
};

// Prints "KestroVane: Hello World!" and a line end on standard output.
KESTROVANE_API void KestroVaneHelloWorld();

// Imports one aperture list into the environment file "__wtmp__.env" beside it. The file and its
// source format come from the parameter list ("FileN", "FileT"), from a guess, or from the import
// dialog. True when the environment file was written whole. False when the user cancelled (the
// record is then left as it was) or the conversion failed (the results are still written back).
KESTROVANE_API bool Kestrovane(IMPORT_APERTURE_INFO* info);
