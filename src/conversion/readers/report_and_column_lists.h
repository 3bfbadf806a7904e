#pragma once

// Readers of aperture reports and column tables: lists that hold a heading, whose columns or
// layout decide how the rows below it are read. Each reads on by itself from the line it is
// handed (Zuken excepted, which leaves the end of the file to the driver) and returns true once it
// has read the list to its end.

namespace kestrovane {

struct Conversion;

bool ReadPcadLine(Conversion& c);        // readers/pcad.cpp
bool ReadReportFileLine(Conversion& c);  // readers/report_file.cpp
bool ReadPadsLine(Conversion& c);        // readers/pads.cpp
bool ReadZukenLine(Conversion& c);       // readers/zuken.cpp
bool ReadPlanMasterLine(Conversion& c);  // readers/plan_master.cpp
bool ReadGAPLine(Conversion& c);         // readers/gap.cpp

}  // namespace kestrovane
