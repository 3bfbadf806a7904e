#pragma once

#include <string>

namespace kestrovane {

// Where the line input and the scanners send the numbered errors that they meet. The conversion
// provides the one that writes the error file and ends the run.
class ErrorSink {
  public:
    virtual ~ErrorSink() = default;
    // Error 3: reading line `lineNumber` of `path` failed. Ends the run; never returns.
    [[noreturn]] virtual void ReadFailed(unsigned lineNumber, const std::string& path) = 0;
    // A numbered error about the current line of `path`; the run goes on unless the error ends it.
    virtual void LineError(unsigned code, unsigned lineNumber, const char* lineText,
                           const std::string& path) = 0;
    // The aperture file being converted, which the errors of the current input name.
    virtual const std::string& AperturePath() const = 0;
};

}  // namespace kestrovane
