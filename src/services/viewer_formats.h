#pragma once

// Formats that the viewer reads itself (tbGlanceHelper), told apart by their content.
//
// HP-GL and HP-GL/2, the plotter language: two-letter instructions, each with its parameters and
// ended by ';' or by the next instruction, often one a line. A file may begin with the escape
// sequences of a printer job that switches to HP-GL/2 ("ESC E", "ESC %-1B", "ESC .("):
//
//     IN;SP1;PU0,0;PD1016,0,1016,1016;
//     PU 200 200
//     PD 400 400
//     LBLabel text<ETX>

namespace kestrovane {

// What tbGlanceGetFileFormat answers.
enum ViewerFileFormat : int {
    ViewerFormatUnreadable = -1,  // the file cannot be read
    ViewerFormatUnknown = 0,      // no format that the viewer reads
    ViewerFormatHpgl = 1,         // HP-GL or HP-GL/2
};

// The format of the file at `path` (a path as the host writes it), from its first 4 KB: HP-GL
// when its first instructions (up to 16, and at least two) are all HP-GL instructions, one of them
// a pen or plot instruction.
int tbGlanceGetFileFormat(const char* path);

}  // namespace kestrovane
