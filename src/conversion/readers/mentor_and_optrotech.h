#pragma once

// Readers of the Mentor and Optrotech aperture lists, which describe a shape in a short text of
// their own (thermal values in a column, a letter with its sizes run together, sizes in
// thousandths without a decimal point) and parse it here.

namespace kestrovane {

struct Conversion;

bool ReadMentorLine(Conversion& c);     // readers/mentor.cpp; returns false
bool ReadOptrotechLine(Conversion& c);  // readers/optrotech.cpp

// A size in thousandths with three fixed digits before an implied decimal point: "125" is 125,
// "1255" is 125.5, "050" is 50; 0 when p does not begin with a digit.
double ParseFixedThreeDigits(const char* p);

}  // namespace kestrovane
