#pragma once

// The exports of the Kestrovane library and the records it shares with a host.
//
// Threads. Calls come one at a time, from the thread that may show windows: the thread of the
// host's QApplication, or, when the host has none, the one thread that calls the library (which
// then makes its own QApplication there when it first needs a window and a display may be there,
// and keeps it for the life of the process). Nothing here is re-entrant: no export may be called
// while another runs, not even from a callback of the library's (IMPORT_DIR_INFO::statusCallback).
//
// Windows. Dialogs and message boxes are modal windows of that QApplication. Without a display
// (no DISPLAY or WAYLAND_DISPLAY, a window system that cannot be reached, Qt's offscreen or
// minimal platform, or a host with a QCoreApplication only) nothing waits: messages go to
// standard error, a question is answered No and a dialog Cancel.
//
// Records. The host owns every record and every text it passes in; the library reads a `const
// char*` only during the call and copies what it keeps. The records hold std::string, std::vector
// and std::function, so a host is built with the same C++ standard library, and the same library
// ABI, as Kestrovane. No exception leaves an export.

#include <cstdint>
#include <string>

#include <kestrovane/export.h>
#include <kestrovane/records.h>

// The argument record of the aperture imports `Kestrovane` and `AutoKestrovane`. The library reads
// the "in" fields and writes the "out" fields back when the import was not refused or cancelled
// (see each export).
struct IMPORT_APERTURE_INFO {
    // in: the file is one of several imported with the same settings (`sameUnits`,
    // `unitsPending`, `unitsIndex` apply). 0, a single import: the units are the list's own (or
    // asked), the scale is 1, and the summary box ("Shapes: 8 recognized, 0 unrecognized.") is
    // shown at the end in either message mode. `AutoKestrovane` always imports as one of several.
    std::uint8_t wildcardImport = 0;
    // in: the message mode of the call, kept by the library for `FileType` and `ExploreDirectory`
    // afterwards. KSV_QUIET keeps the messages back, the units question included.
    KSV_VERBOSE_MODE verboseMode = KSV_INTERACTIVE;
    // in: the number format of the Gerber files, for the environment file's header when the list
    // does not state its own. Used only when the list's source format differs from
    // `previousSourceId`; otherwise the format of the previous conversion stays. Flag bits: 1
    // leading zeros omitted (clear: trailing zeros omitted), 2 absolute coordinates (clear:
    // incremental), 4 metric (sizes written in centimetres), 8 360-degree arcs. The digits are the
    // digits before and after the implied decimal point. Usual values: 11, 3 and 6.
    std::uint8_t gerberFlags = 11;
    std::uint32_t integerDigits = 3;
    std::uint32_t decimalDigits = 6;
    // in/out: D codes 4 to 9 are accepted as apertures. 0: the parameter "AllowDCodes4Thru9"
    // answers, else the user may be asked, once, when the list holds such a code. Without a
    // display that dialog is cancelled, and Cancel ends the conversion: the export gives false.
    // Written back with the permission that the conversion used.
    std::uint8_t allowDCodes4Thru9 = 0;
    // in/out, `Kestrovane` only: the host is to load the Gerber files that the list names once the
    // import is done (the library loads nothing). In: the default, and the import dialog's initial
    // choice; out: that, or the "AutoLoad" parameter, or the dialog's choice. `AutoKestrovane`
    // leaves it alone.
    std::uint8_t autoLoad = 0;
    // in, `AutoKestrovane` only: the Gerber file being loaded, or the aperture list itself when
    // `pathIsApertureList` is not 0; owned by the host, read during the call only. Not used by
    // `Kestrovane`.
    const char* gerberPath = nullptr;
    std::uint8_t pathIsApertureList = 0;
    // in, an import of several files: all aperture lists of the import use the same units, those
    // of `unitsIndex`. 0: each list has its own, and the scale starts at 1.
    std::uint8_t sameUnits = 0;
    // in, with `sameUnits`: the common units are still to be determined, from the list, the
    // parameter "Units" or the user; they come back in `unitsIndex`.
    std::uint8_t unitsPending = 0;
    // in: the source format (0 to 111) of the caller's previous conversion, 255 for none; see
    // `gerberFlags`.
    std::uint8_t previousSourceId = 255;
    // in/out: the units of the list's sizes: 0 inches, 1 mils, 2 0.1 mils, 3 0.01 mils, 4 0.001
    // mils, 5 cm, 6 mm, 7 0.1 mm, 8 0.01 mm, 9 microns. In: applied when `sameUnits` is set and
    // `unitsPending` is not (a value above 9 counts as pending). Out: the units the conversion
    // used, written back unless the caller fixed them that way.
    std::uint8_t unitsIndex = 0;
    // in: the parameter list, items "key=value" joined by ", ", or null for none; owned by the
    // host and copied at the start of the call. Keys are matched by their beginning, ignoring
    // case: "FileN" (the list's path; a comma in it is written as a TAB), "FileT" (the source
    // format by the beginning of its name, or the title of a saved wizard layout), "AutoLoad",
    // "AllowDCodes4Thru9", "Map", "AddLengthAndSize", "Units", "Wheel"; booleans are "True" and
    // "False".
    const char* params = nullptr;
    // out: the result list. It starts as a copy of `params` and receives the answers of this
    // import ("FileName", "FileType", "AutoLoadGerberFiles", "Units", "WheelSize",
    // "MapUnrecognizedToCustoms", "AddLengthAndSizeInCadstarFiles"), so that passing it back as
    // `params` repeats the import without a question.
    std::string result;
    // out: when the export gave false because the conversion could not start (the list cannot be
    // opened, no error file can be written) or was stopped before the end of the list (a dialog
    // or a question), that reason as a sentence ("the conversion stopped: the dialog \"D04 -
    // D09\" was cancelled ..."); "" otherwise, also when the list was read and gave no aperture.
    // Written back with the results.
    std::string stopReason;
};

// Prints "KestroVane: Hello World!" and a line end on standard output: a test that the library
// loads. Shows no window and sets no message mode.
KESTROVANE_API void KestroVaneHelloWorld();

// Imports one aperture list: converts it into the environment file "__wtmp__.env" in the list's
// folder, with a Gerber aperture macro file in its folder "_macro_" for each shape that needs one.
// The list and its source format come from the parameter list ("FileN", "FileT"), its format else
// from a guess (saved wizard layouts first), and else from the import dialog, which opens when the
// list or its format is still unknown (Cancel without a display). A saved layout, or the dialog's
// "Use Wizard", converts through the aperture file wizard. The two formats that add their
// definitions to the Gerber files rewrite those files, after asking, and give false. The process's
// current directory is left in the list's folder.
// True when the environment file was written whole. False when the dialog was cancelled (the
// record is then left as it was) or the conversion failed (the results are still written back:
// `allowDCodes4Thru9`, `autoLoad`, `unitsIndex`, `result`).
KESTROVANE_API bool Kestrovane(IMPORT_APERTURE_INFO* info);

// Imports the aperture list of a Gerber file that the host is loading (`gerberPath`), or the list
// that `gerberPath` names itself when `pathIsApertureList` is set, as `Kestrovane` does, into the
// folder of that list. The list is looked for beside the Gerber file under the same name with any
// extension; when none is recognised the user picks a file, when several are the user picks one
// (Cancel without a display). An extended Gerber file that defines its own apertures needs no
// list: the result is true at once, nothing is converted and the result list is the copy of the
// parameter list. A list whose conversion would rewrite the Gerber files is refused. The units
// come from the record as for an import of several files. True when the environment file was
// written whole (or no list is needed). False when no list was found or recognised, the user
// cancelled, or the conversion failed. Only a conversion, or a Gerber file that needs no list,
// writes the results back (`allowDCodes4Thru9`, `unitsIndex`, `result`).
KESTROVANE_API bool AutoKestrovane(IMPORT_APERTURE_INFO* info);

// Identifies and measures the file `guess->path` and hands its record back in `guess->info`.
// settings: the import settings as a parameter list ("MinSizeX=3, MaxSizeX=26, BoardUnits=Inch,
// GerberUnits=English, DrillUnits=English, ScanForData=True, ..."), owned by the host and read
// during the call, or null to take them from the settings store. Their expected board stays
// current for later calls. The mode is the message mode of the call, kept afterwards.
// Interactive, a Gerber, MDA or NC-drill file is shown with its number format for the user to
// correct (the record follows every change), any other file with its type; archives, DXF, Barco
// DPF, GDSII text, IPC-2581, ODB++ and Gerber job files are not shown. Quiet (KSV_QUIET), nothing
// is shown and a Gerber, MDA or NC-drill file is measured again, a drill file that does not state
// its format getting it guessed anew. True when a type was found and the user did not cancel;
// false when nothing matched ("No file type match found for:" is shown unless quiet, and the
// record is left as it was) or the user cancelled (the record then holds the format last
// applied).
KESTROVANE_API bool GuessFileType(IMPORT_GUESSFILE* guess, KSV_VERBOSE_MODE mode, const char* settings);

// The short name of the type of the file at `path` ("EXT. GERBER", "NC-Excellon", "APERTURE", ...;
// see CAM_FILE::TYPE), "" when nothing matched or the file cannot be read. The text is constant and
// lives as long as the library; the host does not free it. The import settings are the defaults,
// with the expected board that the last guess or import loaded; the message mode is the one the
// previous call left. Shows no window.
extern "C" KESTROVANE_API const char* FileType(const char* path);

// Writes HP-GL for a cutting plotter from a Gerber file: the pen follows its lines (PU and PD
// moves) and arcs (AA), 40 plotter units to the millimetre. The file starts with the header
// "IN;PA0,0;VS40;SP1;" and an empty line, holds one instruction a line, lines ended by CR LF, and
// ends with the ';' of its last instruction, without a line end. The Gerber file is read as
// millimetres with six implied decimals, leading zeros omitted, absolute coordinates, whatever it
// states itself. flashMode: 0 a flash is a pen-up move to it; 1 the pen is lowered at the flash and
// lifted again; 2 a pen-up move and a circle of radius 0 ("CI 0"); any other value leaves flashes
// out. True when the Gerber file was read to its end and the HP-GL file written whole. False when
// the Gerber file cannot be opened (a message says so, in either message mode), the HP-GL file
// cannot be created or written, hpglPath names the Gerber file itself (which is left untouched), or
// a read error or an over-long block ends the run (what was written by then stays). The paths are
// owned by the host. Sets no message mode.
KESTROVANE_API bool OutputCutterHPGLFile(const char* gerberPath, const char* hpglPath, int flashMode);

// Imports a folder or an archive of CAM files. The source is the archive named by "Zip" in the
// settings text, else the folder named by "Dir", else the folder picker (archive mode 0) or the
// archive picker (archive mode 1), which a display needs. Every file of the folder is identified
// behind a progress window whose Cancel ends the import; the records are put in import order and,
// unless "ShowImportDialog" is False, shown in the Scan Results dialog (Cancel without a display).
// When the import is accepted, `info->results` receives the records, `info->settingsOut` the
// settings text and `list` (when not null) one item "file name=short type name" per record. When
// it is cancelled or fails, those stay as they were and the folder unpacked from an archive is
// removed; `path`, `archiveMode` and `sameUnits` may already name the source that was chosen. The
// folder unpacked from an accepted archive import is the host's to remove. When every record is
// an aperture list, a Gerber file with its own apertures or a drill file with its own tool sizes,
// the aperture lists are dropped from the results (the list still names them). The process's
// current directory is as it was.
KESTROVANE_API void GetImportDirectoryInformation(IMPORT_DIR_INFO* info, SeparatedList* list);

// The recognised files of a folder: "file name=short type name" items joined by ", ", in name
// order ("drill.drl=NC-Excellon, top.gbr=GERBER"); an NC-TAP Drill file is named "NC-Excellon".
// Folders in it are passed over. The settings are the built-in defaults, with the expected board
// that the last guess or import loaded; the message mode is the one the previous call left. A
// progress window shows the file being scanned, and its Cancel ends the walk with the items found
// so far. "" when nothing was recognised.
KESTROVANE_API std::string ExploreDirectory(const char* folder);
