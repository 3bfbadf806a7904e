#pragma once

// Deciding the CAM_FILE::TYPE of one file.
//
// The tests run in a fixed order, the cheap and certain ones first: files that are no CAM data
// (a thumbnail cache, a spreadsheet, a PDF) are passed over; archives and job files are told by
// their extension; program files, job files of the viewer and the library's own error files by
// their first bytes or line. Then comes the content: ODB++ archives, drill tool reports, Gerber and
// NC drill in each character code (content_tests.h), DXF, HPGL, Barco DPF, IPC-2581, GDSII text
// and BMP; then netlists; and last aperture lists, whose recognition runs trial conversions and
// so costs the most. The first test that knows the file records it in the scan context
// (AnalyzeCamFile, which measures Gerber and drill files); a file that none knows is recorded by
// none.
//
// A guess uses the conversion's one current input: `c.out.ApertureFilePath` names the file,
// `c.input.InputFile` is its stream.

#include <functional>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "identify/import_settings.h"

namespace kestrovane {

// The title of the first saved wizard layout that recognises the file at `path`, "" when none
// does. The aperture file wizard provides it where it is linked in.
using WizardLayoutFinder = std::function<std::string(Conversion& c, const std::string& path)>;

// What a guess looks for, and what it found out about an aperture list.
struct CamFileGuess {
    // Which kinds of file are looked for: Gerber, drill and the other CAM data; aperture lists;
    // netlists. Archives, job files and the like are always told.
    bool scanData = true;
    bool scanApertures = true;
    bool scanNetlists = true;
    // The saved wizard layouts, tried before the built-in aperture-list formats; none when empty.
    WizardLayoutFinder findWizardLayout;

    // The aperture list's source format (NoApertureSource for a wizard layout, or when the file
    // is no aperture list).
    ApertureSourceId apertureSource = NoApertureSource;
    // A saved wizard layout recognises the file, and its title.
    bool isWizardLayout = false;
    std::string layoutName;
};

// GuessCamFile behind both recovery points of a conversion: a fatal reading problem (a read error,
// a block without end) ends the guess with false, keeping the records made before it. The
// conversion's files are closed when it returns.
bool GuessCamFileGuarded(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& path,
                         CamFileGuess& guess);

// Records the file's type in the context when a test knows it. A path that names no regular file
// (a folder, a device, a pipe) is recorded by none and never opened. True when the file was recorded
// as an aperture list (or as a netlist); false in every other case, also when another type was
// recorded: callers read the context's results.
bool GuessCamFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& path, CamFileGuess& guess);

// ---- The single tests ----

// A file that is no CAM data and is passed over: "Thumbs.db", "Transcode Report.txt", office
// documents and error files by their extension, a GerbTool design, a PDF or Illustrator file, a
// "PCB LAYOUT" report. Also a file that cannot be opened.
bool IsFileToSkip(Conversion& c, const std::string& path);

// Archives and job files by their extension (ZIP, PAK, ARJ, LZH, JWB, F02, F04, TGZ, GBRJOB):
// true when the extension gave the type, which is recorded.
bool GuessTypeByExtension(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& path);

// The first bytes and the first line of the input (open at its start): program files, viewer
// job files (by their first four bytes), "Orvenda Technology V2001 JOB" binaries, the library's
// own error files, F04 files and, with scanData, Sieb & Meyer files that begin with "%%3000" or
// "%%1000". True ends the guess, with or without a record.
bool CheckFileSignature(Conversion& c, IMPORT_SCAN_CONTEXT& context, bool scanData);

// HPGL: more than five pen commands (";PA", ";PD", ";PR", ";PU") in the first 399 bytes, or an
// HPGL extension (hp*, plt, dat) on a file that the viewer reads as HPGL.
bool IsHpglFile(const std::string& path);

// ODB++: the job folder holds a folder "matrix".
bool IsOdbFolder(const std::string& folder);
// The folder, or one of its direct subfolders, is an ODB++ job.
bool FindOdbFolder(const std::string& folder);
// The archive unpacks to an ODB++ job; the unpacked folder is removed again.
bool IsOdbArchive(const std::string& archive);

}  // namespace kestrovane
