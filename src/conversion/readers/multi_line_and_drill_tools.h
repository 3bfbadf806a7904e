#pragma once

// Readers of the lists that are not read one line per call: they read on by themselves, read the
// list twice, keep tables between lines, ask the user, or show a dialog; and the readers of drill
// reports and of lists that carry drill tools. A reader that reads on returns true once it has
// read the file to its end.

namespace kestrovane {

struct Conversion;

// Cadstar and Racal Redac (readers/cadstar.cpp).
bool ReadCadstarLine(Conversion& c);
// Telesis (readers/telesis.cpp).
bool ReadTelesisLine(Conversion& c);
// An existing environment file taken as the list (readers/orvenda_environment.cpp).
bool ReadOrvendaEnvironmentLine(Conversion& c);

// Numbered sources that read on (readers/numbered_sources_multi_line.cpp).
bool ReadApSource17Line(Conversion& c);
bool ReadApSource25Line(Conversion& c);
bool ReadApSource39Line(Conversion& c);
bool ReadApSource47Line(Conversion& c);
bool ReadApSource51Line(Conversion& c);

// Drill tools (readers/drill_tools.cpp).
bool ReadCadstarNcDrillLine(Conversion& c);
// Protel and TraxMaker.
bool ReadProtelLine(Conversion& c);
bool ReadOrv501Line(Conversion& c);
bool ReadUltiLine(Conversion& c);
bool ReadTAPLine(Conversion& c);
bool ReadApSource52Line(Conversion& c);

}  // namespace kestrovane
