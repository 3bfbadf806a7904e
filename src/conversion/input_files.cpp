/*
 * Opens, swaps and reports on text input streams. OpenInputFile goes through OpenApertureFile,
 * which records the path and leaves the opening to SwitchInputFile. A null c.input.InputFile is
 * the shared sign that no input is open.
 */
#include "conversion/input_files.h"

#include <fmt/printf.h>

#include "conversion/errors.h"
#include "platform/input_stream.h"
#include "platform/message_box.h"

namespace kestrovane {

bool SwitchInputFile(Conversion& c, const std::string& path) {
    // The old stream is released before the new one opens, so a failed open cannot leave the
    // earlier input in place.
    c.input.InputFile.reset();
    c.input.InputFile = InputStream::Open(path, InputFileBufferSize);
    return c.input.InputFile != nullptr;
}

bool OpenApertureFile(Conversion& c, const std::string& path) {
    // Here the path is taken as it is spelled; only a conversion shows it in capitals.
    c.out.ApertureFilePath = path;
    c.out.ApertureFileRealPath = path;
    return SwitchInputFile(c, path);
}

bool OpenInputFile(Conversion& c, const std::string& path) {
    const bool opened = OpenApertureFile(c, path);
    c.input.InputLineNumber = 0;
    if (!opened)
        ShowOpenError(path);
    return opened;
}

std::unique_ptr<InputStream> OpenInputStream(Conversion& c, std::unique_ptr<InputStream> previous,
                                             const std::string& path) {
    c.input.InputLineNumber = 0;
    // Ownership of the earlier stream was handed in, so it is closed here even if the open below
    // fails and throws.
    previous.reset();
    std::unique_ptr<InputStream> stream = InputStream::Open(path, 65536);
    if (stream == nullptr) {
        ReportError(c, 2, path);
        throw ConversionAbortJump{};
    }
    return stream;
}

void ShowOpenError(const std::string& path) {
    ShowMessageBox(fmt::sprintf("Unable to open %s", path), MessageButtons::Ok, MessageIcon::Error);
}

}  // namespace kestrovane
