#pragma once

// Opening the current input of a conversion or a scan: the one text stream that the line input
// reads (`c.input.InputFile`).

#include <memory>
#include <string>

#include "conversion/conversion.h"
#include "platform/input_stream.h"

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

// A stream of its own for a reader that reads a second file beside the input: closes `previous`,
// starts the line count at 0 and opens `path` with a 65,536-byte buffer. When it cannot be opened:
// error 2 naming the path, then the conversion ends at its abort point (ConversionAbortJump).
std::unique_ptr<InputStream> OpenInputStream(Conversion& c, std::unique_ptr<InputStream> previous,
                                             const std::string& path);

// "Unable to open <path>" in an error box. Shown in every message mode: the user asked for the
// file.
void ShowOpenError(const std::string& path);

// Closes the shared input when it goes, however the reading ends.
class InputCloser {
  public:
    explicit InputCloser(Conversion& c) : c_(c) {}
    ~InputCloser() {
        c_.input.InputFile.reset();
        c_.input.InputLineNumber = 0;
    }
    InputCloser(const InputCloser&) = delete;
    InputCloser& operator=(const InputCloser&) = delete;

  private:
    Conversion& c_;
};

}  // namespace kestrovane
