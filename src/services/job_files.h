#pragma once

// Gerber job files (Morrowlet): the JSON file that a CAD system writes beside the Gerber files of
// a board, naming the board's size in millimetres and its layer files:
//
//     {
//       "Header": {"GenerationSoftware": {"Vendor": "...", "Application": "..."}},
//       "GeneralSpecs": {"Size": {"X": 100.0, "Y": 80.0}, "LayerNumber": 2},
//       "FilesAttributes": [
//         {"Path": "board-F_Cu.gbr", "FileFunction": "Copper,L1,Top", "FilePolarity": "Positive"},
//         {"Path": "board-B_Cu.gbr", "FileFunction": "Copper,L2,Bot", "FilePolarity": "Positive"}
//       ]
//     }

#include <string>

namespace kestrovane::Morrowlet {

class GbrJob {
  public:
    // The job as text: the first line holds the board's width and height in millimetres ("0 0"
    // when the job states no size), each further line one layer file as the job names it
    // (relative to the job file's folder, or absolute), lines separated by '\n':
    //
    //     100 80
    //     board-F_Cu.gbr
    //     board-B_Cu.gbr
    //
    // "" when the file cannot be read or is no JSON object. A layer without a "Path", and one
    // whose path no file name could have (a line end, a '"'), is left out.
    static std::string GetGbrJobText(const std::string& path);
};

}  // namespace kestrovane::Morrowlet
