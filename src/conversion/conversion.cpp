#include "conversion/conversion.h"

#include "conversion/errors.h"

namespace kestrovane {

Conversion::Conversion(CKestrovaneApp& application) : app(application) {
    input.errors = this;
}

void Conversion::ReadFailed(unsigned lineNumber, const std::string& path) {
    ReportError(*this, 3, lineNumber, path);
    AbortImport(*this);  // error 3 always ends the run
}

void Conversion::LineError(unsigned code, unsigned lineNumber, const char* lineText,
                           const std::string& path) {
    ReportError(*this, code, lineNumber, lineText, path);
}

bool IsQuietMode(const Conversion& c) {
    return (c.errors.ConversionFlags & ConversionQuiet) != 0;
}

void SetQuietMode(Conversion& c, bool quiet) {
    if (quiet) {
        c.errors.ConversionFlags |= ConversionQuiet;
    } else {
        c.errors.ConversionFlags &= ~ConversionQuiet;
    }
}

}  // namespace kestrovane
