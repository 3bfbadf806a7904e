#pragma once

// Header steps of the report and column lists (P-CAD, Report File, Pads, Zuken, Plan Master, GAP)
// and of Mentor and Optrotech: what the head of each list says about its units, number format,
// layers and wheel. Each returns false when the user cancelled a question; the conversion then
// ends without output.

namespace kestrovane {

struct Conversion;

bool ReadPcadHeader(Conversion& c, bool keepUnits, bool askUnits);        // headers/pcad.cpp
bool ReadReportFileHeader(Conversion& c, bool keepUnits, bool askUnits);  // headers/report_file.cpp
bool ReadPadsHeader(Conversion& c, bool keepUnits, bool askUnits);        // headers/pads.cpp
bool ReadZukenHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/zuken.cpp
bool ReadPlanMasterHeader(Conversion& c, bool keepUnits, bool askUnits);  // headers/plan_master.cpp
bool ReadGAPHeader(Conversion& c, bool keepUnits, bool askUnits);         // headers/gap.cpp
bool ReadMentorHeader(Conversion& c, bool keepUnits, bool askUnits);      // headers/mentor.cpp
bool ReadOptrotechHeader(Conversion& c, bool keepUnits, bool askUnits);   // headers/optrotech.cpp

}  // namespace kestrovane
