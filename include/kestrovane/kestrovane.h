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

// Imports the aperture list of a Gerber file that the host is loading (`gerberPath`), or the list
// that `gerberPath` names itself when `pathIsApertureList` is set. The list is looked for beside the
// Gerber file under the same name with any extension; when none is recognised, or several are, the
// user picks one. An extended Gerber file that defines its own apertures needs no list: the result
// is true at once, and nothing is converted. A list whose conversion would rewrite the Gerber files
// is refused. The units come from the record as for an import of several files. True when the
// environment file was written whole (or no list is needed). False when no list was found or
// recognised, the user cancelled, or the conversion failed; only a conversion writes results back.
KESTROVANE_API bool AutoKestrovane(IMPORT_APERTURE_INFO* info);

// Identifies and measures the file `guess->path` and hands its record back in `guess->info`.
// settings: the import settings as a parameter list ("MinSizeX=3, MaxSizeX=26, BoardUnits=Inch,
// GerberUnits=English, DrillUnits=English, ScanForData=True, ..."), or null to take them from the
// settings store. Interactive, a Gerber, MDA or NC-drill file is shown with its number format for
// the user to correct (the record follows every change), any other file with its type; archives,
// DXF, Barco DPF, GDSII text, IPC-2581, ODB++ and Gerber job files are not shown. Quiet
// (KSV_QUIET), nothing is shown and a Gerber, MDA or NC-drill file is measured again, a drill
// file that does not state its format getting it guessed anew. True when a type was found and the
// user did not cancel; false when nothing matched ("No file type match found for:" is shown
// unless quiet, and the record is left as it was) or the user cancelled (the record then holds the
// format last applied).
KESTROVANE_API bool GuessFileType(IMPORT_GUESSFILE* guess, KSV_VERBOSE_MODE mode, const char* settings);

// The short name of the type of the file at `path` ("EXT. GERBER", "NC-Excellon", "APERTURE", ...;
// see CAM_FILE::TYPE), "" when nothing matched or the file cannot be read. The text is constant and
// lives as long as the library. The import settings are the defaults, with the expected board that
// the last guess or import loaded; the message mode is the one the previous call left.
extern "C" KESTROVANE_API const char* FileType(const char* path);

// Writes HP-GL for a cutting plotter from a Gerber file: the pen follows its lines (PU and PD
// moves) and arcs (AA), 40 plotter units to the millimetre, one instruction a line after the
// header "IN;PA0,0;VS40;SP1;", lines ended by CR LF. The Gerber file is read as millimetres with
// six implied decimals, leading zeros omitted, absolute coordinates, whatever it states itself.
// flashMode: 0 a flash is a pen-up move to it; 1 the pen is lowered at the flash and lifted again;
// 2 a pen-up move and a circle of radius 0 ("CI 0"); any other value leaves flashes out.
// True when the Gerber file was read to its end and the HP-GL file written whole. False when the
// Gerber file cannot be opened (a message says so), the HP-GL file cannot be created or written,
// hpglPath names the Gerber file itself (which is left untouched), or a read error or an over-long
// block ends the run (what was written by then stays). Sets no message mode.
KESTROVANE_API bool OutputCutterHPGLFile(const char* gerberPath, const char* hpglPath, int flashMode);

// Imports a folder or an archive of CAM files. The source is the archive named by "Zip" in the
// settings text, else the folder named by "Dir", else the folder picker (archive mode 0) or the
// archive picker (archive mode 1). Every file of the folder is identified behind a progress window
// whose Cancel ends the import; the records are put in import order and, unless
// "ShowImportDialog" is False, shown in the Scan Results dialog. When the import is accepted,
// `info->results` receives the records, `info->settingsOut` the settings text and `list` (when not
// null) one item "file name=short type name" per record. When it is cancelled or fails, nothing
// of the record is written back and the folder unpacked from an archive is removed. When every
// record is an aperture list, a Gerber file with its own apertures or a drill file with its own
// tool sizes, the aperture lists are dropped from the results (the list still names them).
KESTROVANE_API void GetImportDirectoryInformation(IMPORT_DIR_INFO* info, SeparatedList* list);

// The recognised files of a folder: "file name=short type name" items joined by ", ", in name
// order ("top.gbr=GERBER, drill.drl=NC-Excellon"). The settings are the built-in defaults; the
// message mode is the one the previous call left. A progress window shows the file being
// scanned, and its Cancel ends the walk with the items found so far.
KESTROVANE_API std::string ExploreDirectory(const char* folder);
