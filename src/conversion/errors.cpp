#include "conversion/errors.h"

#include <fmt/printf.h>

#include <string>

#include "conversion/conversion.h"
#include "platform/message_box.h"
#include "support/messages.h"

namespace kestrovane {

namespace {

// More errors than this since the module was loaded ask whether to go on (once in its lifetime).
constexpr std::uint32_t ErrorLimit = 200;

// How an error is delivered.
enum class Delivery {
    Box,             // shown unless the message mode is quiet; the run goes on
    BoxUnlessQuiet,  // as Box, and not shown in a quiet conversion either
    Fatal,           // shown, then the run ends; a quiet conversion ends at once without the box
    FatalAlways,     // shown, then the run ends, also in a quiet conversion
    File,            // a block of the error file
};

struct ErrorText {
    Delivery delivery;
    std::string text;
};

// Argument i as a number or a text; a missing or mistyped argument reads as 0 or "".
class Arguments {
  public:
    explicit Arguments(std::initializer_list<ErrorArgument> args) : args_(args) {}

    unsigned Number(std::size_t i) const {
        const ErrorArgument* a = At(i);
        return a != nullptr && !a->isText ? static_cast<unsigned>(a->number) : 0u;
    }
    std::string Text(std::size_t i) const {
        const ErrorArgument* a = At(i);
        return a != nullptr && a->isText ? std::string(a->text) : std::string();
    }

  private:
    const ErrorArgument* At(std::size_t i) const { return i < args_.size() ? args_.begin() + i : nullptr; }
    std::initializer_list<ErrorArgument> args_;
};

// The closing piece of most file errors.
std::string InPiece(const std::string& path) {
    return fmt::sprintf("in %s.\n", path);
}

ErrorText ComposeError(unsigned code, const Arguments& a) {
    const std::string p = fmt::sprintf("Error number %u:\n", code);
    switch (code) {
        case 1:
            return {Delivery::Fatal, p + "Input and output files are the same."};
        case 2:
            return {Delivery::BoxUnlessQuiet, fmt::sprintf("%sError opening %s", p, a.Text(0))};
        case 3:
            return {Delivery::Fatal,
                    fmt::sprintf("%sError reading line %u in %s.", p, a.Number(0), a.Text(1))};
        case 4:
            return {Delivery::File, fmt::sprintf("Unrecognized shape line %u\n%s", a.Number(0), a.Text(1)) +
                                        InPiece(a.Text(2))};
        case 5:
            return {Delivery::File,
                    fmt::sprintf("Syntax error line %u.\n%s", a.Number(0), a.Text(1)) + InPiece(a.Text(2))};
        case 6:
            return {Delivery::Fatal,
                    fmt::sprintf("%sCan't find beginning of aperture info in %s.", p, a.Text(0))};
        case 7:
            return {Delivery::FatalAlways,
                    fmt::sprintf("Error number %u:\nMemory allocation error line %u\nin %s.", code,
                                 a.Number(0), a.Text(1))};
        case 8:
            return {Delivery::File, "Missing header information." + InPiece(a.Text(0))};
        case 9:
            return {Delivery::Box, fmt::sprintf("Error number %u:\nRan out of disk space.", code)};
        case 10:
            return {Delivery::Box,
                    fmt::sprintf("Error number %u:\nToo many files in current directory.", code)};
        case 12:
            return {Delivery::Fatal, fmt::sprintf("%s%s uses more than %d D Codes.", p, a.Text(0),
                                                  static_cast<int>(a.Number(1)))};
        case 13:
            return {Delivery::Fatal, p + "Multiple wheels not supported."};
        case 14:
            return {Delivery::FatalAlways, "Memmory allocation error."};
        case 15:
            return {Delivery::Fatal, fmt::sprintf("%sSyntax error line %u.\n%s\nin %s,", p, a.Number(0),
                                                  a.Text(1), a.Text(2))};
        case 16:
            return {Delivery::File, fmt::sprintf("Invalid dcode number: %u. Line %u:\n%s", a.Number(0),
                                                 a.Number(1), a.Text(2)) +
                                        InPiece(a.Text(3))};
        case 17:
            return {Delivery::File,
                    fmt::sprintf("Dcode %u assigned different values, line %u.", a.Number(0), a.Number(1)) +
                        InPiece(a.Text(3))};
        case 18:
            return {Delivery::File, fmt::sprintf("Reference to unassigned dcode, line %u.", a.Number(0)) +
                                        InPiece(a.Text(2))};
        case 19:
            return {
                Delivery::FatalAlways,
                fmt::sprintf("Error number %u:\nPath too long. Cannot create file.\nMove all work files to a "
                             "directory with a shorter path.",
                             code)};
        case 20:
            return {Delivery::File, fmt::sprintf("Aperture number %u referenced before initialized, line %u",
                                                 a.Number(0), a.Number(1)) +
                                        InPiece(a.Text(3))};
        case 21:
            return {Delivery::File, "Unable to create macro file(s)."};
        case 22:
            return {Delivery::Fatal, fmt::sprintf("%sBlock too long (block #%u in %s):\n%.30s...", p,
                                                  a.Number(0), a.Text(1), a.Text(2))};
        default:
            return {Delivery::Box, fmt::sprintf("Error message %u undefined.", code)};
    }
}

void AskWhetherToGoOn(Conversion& c) {
    ErrorState& e = c.errors;
    if (e.ErrorCount - 1 <= ErrorLimit || e.ErrorLimitAsked != 0)
        return;
    e.ErrorLimitAsked = 1;
    if (!AskYesNo("More than 200 errors found. Continue?")) {
        // The conversion ends here and is judged by what it has written; this error is not recorded.
        e.StopReason =
            "the conversion stopped: the answer to \"More than 200 errors found. Continue?\" was No";
        throw ConversionEndJump{};
    }
    e.ErrorCount = 0;
}

}  // namespace

void ReportErrorWith(Conversion& c, unsigned code, std::initializer_list<ErrorArgument> args) {
    const bool quiet = IsQuietMode(c);
    if (!quiet) {
        ++c.errors.ErrorCount;
        AskWhetherToGoOn(c);
    }
    const ErrorText error = ComposeError(code, Arguments(args));
    switch (error.delivery) {
        case Delivery::File:
            if (!quiet && c.errors.ErrorOutputFile) {
                // A block: an empty line, the error's number, its text.
                c.errors.ErrorOutputFile->Write(fmt::sprintf("\nError number %u:\n", code));
                c.errors.ErrorOutputFile->Write(error.text);
            }
            return;
        case Delivery::Box:
            ShowMessageUnlessQuiet(c.app, "%s", error.text);
            return;
        case Delivery::BoxUnlessQuiet:
            if (!quiet)
                ShowMessageUnlessQuiet(c.app, "%s", error.text);
            return;
        case Delivery::Fatal:
            if (!quiet)
                ShowMessageUnlessQuiet(c.app, "%s", error.text);
            AbortImport(c);
        case Delivery::FatalAlways:
            ShowMessageUnlessQuiet(c.app, "%s", error.text);
            AbortImport(c);
    }
}

void AbortImport(Conversion& c) {
    c.errors.ConversionFlags |= ConversionAborted;
    throw ConversionAbortJump{};
}

void ReportAllocationError(Conversion& c) {
    ReportError(c, 7, c.input.InputLineNumber, c.out.ApertureFilePath);
    AbortImport(c);  // error 7 always ends the run; this only makes that plain to the compiler
}

}  // namespace kestrovane
