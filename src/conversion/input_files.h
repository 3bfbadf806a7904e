#pragma once

// Opening the current input of a conversion or a scan: the one text stream that the line input
// reads (`c.input.InputFile`).

#include <string>

#include "conversion/conversion.h"

namespace kestrovane {

// The buffer of the input stream that these functions open.
inline constexpr std::size_t InputFileBufferSize = 204800;

// Makes `path` the aperture file (ApertureFilePath, as given) and opens it as the input, closing
// the input that was open. False when it cannot be opened; no input is open then.
bool OpenApertureFile(Conversion& c, const std::string& path);
// The same, leaving ApertureFilePath as it is.
bool SwitchInputFile(Conversion& c, const std::string& path);
// OpenApertureFile that starts the line count at 0 and tells the user when the file cannot be
// opened (ShowOpenError).
bool OpenInputFile(Conversion& c, const std::string& path);

// "Unable to open <path>" in an error box. Shown in every message mode: the user asked for the
// file.
void ShowOpenError(const std::string& path);

}  // namespace kestrovane
