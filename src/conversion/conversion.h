#pragma once

// The state of one conversion of an aperture list. One `Conversion` is passed by reference to the
// driver, the header steps, every reader and every emitter. exports/ owns the instance that lives
// from call to call; a test makes a fresh one.
//
// The members keep the names that the readers and the error texts speak of (`InputLine`,
// `CurrentAperture`, `UnitsScale`, ...), grouped in a few plain structs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conversion/aperture.h"
#include "conversion/gerber_format.h"
#include "conversion/reader_state.h"
#include "platform/output_file.h"
#include "support/app.h"
#include "support/error_sink.h"
#include "support/line_input.h"

namespace kestrovane {

// Bits of `ConversionFlags`.
inline constexpr std::uint32_t ConversionAborted = 1;
inline constexpr std::uint32_t ConversionQuiet = 2;

// The aperture list's source format: 0 to 111, or none.
using ApertureSourceId = std::uint8_t;
inline constexpr ApertureSourceId NoApertureSource = 255;

// One layer (Gerber file) that a list names, written into the trailer of the environment file.
struct LayerListNode {
    std::uint32_t index = 0;   // 1-based position in the list
    std::uint32_t colour = 0;  // (index - 1) mod 15 + 1 unless the list gives one
    std::uint32_t type = 1;    // 1; 3 for a negative layer
    char name[31] = {};        // at most 30 characters
};

// One Gerber file named by an aperture report, with its own scale and number format.
struct GerberFileRecord {
    double scale = 0;
    char name[260] = {};
    GerberFormat format;
};

// The environment file being written and the counters of the current read.
struct OutputState {
    // The aperture file as messages show it: in capitals.
    std::string ApertureFilePath;
    // The same file as it is spelled on disk (an absolute path), for opening it.
    std::string ApertureFileRealPath;
    std::string EnvironmentFilePath;
    // The open output: the environment file, for a while a macro file or a Gerber copy.
    std::unique_ptr<kestrovane::OutputFile> OutputFile;
    GerberFormat CurrentGerberFormat;
    Aperture CurrentAperture;
    std::uint32_t RecognizedApertureCount = 0;
    std::uint32_t UnrecognizedApertureCount = 0;
    std::uint32_t NextCustomNumber = 1;
    // The current read went through to its end (the trailer is written); a run that stops before
    // has no whole environment file.
    bool ListComplete = false;
};

// Units of the list, and what its header says of its layers and wheel.
struct UnitsState {
    std::uint8_t UnitsIndex = 0;
    double UnitsScale = 1.0;
    std::uint8_t UnitsDefined = 0;
    std::uint32_t UnitsMode = 0;
    std::uint8_t SameUnits = 0;
    std::vector<LayerListNode> LayerList;
    std::vector<GerberFileRecord> GerberFileRecords;
    std::int32_t WheelSizeIndex = 0;
    std::string WheelListHeading;
};

// The emitters' answers and rules that outlive one aperture.
struct EmitterState {
    std::uint8_t SkipThermalGapRule = 0;
    std::uint32_t MapUnrecognized = 0;
    std::uint8_t MapQuestionAsked = 0;
    std::uint8_t DCodes4Thru9Allowed = 0;
    std::uint8_t DCodes4Thru9Asked = 0;
    // Numbers the point apertures of one kind of list; never reset while the module lives.
    std::uint32_t PointApertureCounter = 0;
};

// Numbered errors and the error file.
struct ErrorState {
    std::uint32_t ConversionFlags = 0;
    std::string ErrorFilePath;
    std::unique_ptr<OutputFile> ErrorOutputFile;
    // Errors counted outside quiet mode since the module was loaded.
    std::uint32_t ErrorCount = 0;
    std::uint32_t ErrorLimitAsked = 0;
    // Why the conversion could not start or stopped before the end of the list, when the list
    // itself is not the cause: a file that it needs, a dialog or a question. "" otherwise.
    std::string StopReason;
};

struct Conversion final : ErrorSink {
    explicit Conversion(CKestrovaneApp& application);
    // The line input points back at its conversion.
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    CKestrovaneApp& app;
    LineInput input;
    OutputState out;
    UnitsState units;
    EmitterState emit;
    ErrorState errors;
    ReaderState readers;
    ApertureSourceId CurrentApertureSource = NoApertureSource;

    // ErrorSink: the line input's errors become numbered errors of this conversion.
    [[noreturn]] void ReadFailed(unsigned lineNumber, const std::string& path) override;
    void LineError(unsigned code, unsigned lineNumber, const char* lineText,
                   const std::string& path) override;
    const std::string& AperturePath() const override { return out.ApertureFilePath; }
};

bool IsQuietMode(const Conversion& c);
void SetQuietMode(Conversion& c, bool quiet);

}  // namespace kestrovane
