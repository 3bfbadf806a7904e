#pragma once

// What Gerber, MDA and NC-drill files state about themselves, and the record of one identified
// file.
//
// An extended Gerber file states its format in parameter blocks:
//
//     %FSLAX25Y25*%        leading zeros omitted, absolute, 2 integer and 5 decimal digits
//     %MOMM*%              millimetres
//     %TF.FileFunction,Copper,L1,Top*%
//
// an MDA file in comments ("G04%FORM:3.4*", "G04%UNIT=M*"), an Excellon file in its header
//
//     M48
//     METRIC,LZ,000.000    millimetres, leading zeros kept, 3 integer and 3 decimal digits
//     ;FILE_FORMAT=2:4
//     T01C0.0150
//
// and a Sieb & Meyer file in a "%%" code on one of its first lines. What a file leaves open is
// inferred from its coordinates (number_format.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "identify/import_settings.h"
#include "kestrovane/records.h"
#include "support/char_codes.h"

namespace kestrovane {

// What an NC-drill header line states.
struct NCNumberFormat {
    // 0 not stated, 1 inches, 2 millimetres.
    std::int32_t units = 0;
    // 0 not stated, 1 leading zeros omitted, 2 trailing zeros omitted.
    std::int32_t zeros = 0;
    std::int32_t intDigits = 0;
    std::int32_t decDigits = 0;
    bool digitsKnown = false;
};

// Builds the record of a file of the given type and appends it to the context's results. Gerber,
// MDA and NC-drill files (the input being open on them) are read for what they state and
// measured; a zip archive that holds an ODB++ job becomes one; a Gerber job file gives its board
// size, and no record at all when it lists no layer file.
void AnalyzeCamFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CAM_FILE::TYPE type,
                    std::uint8_t apertureSource, const std::string& path, TranslationMode mode);

// The "G04%" statements at the start of an MDA file: FORM, UNIT, MODE and ZERO.
void ScanMdaHeader(Conversion& c, CFileInfo& record);
// The format, units, coordinate mode and X2 file function that the first 399 blocks of an
// extended Gerber file state.
void ScanGerberHeader(Conversion& c, CFileInfo& record);
// Reads an Excellon or TAP drill file for what its header states and its coordinates show, then
// measures it.
void ScanExcellonHeader(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record);
// The same for a Sieb & Meyer file; one that states its format in a "%%" code of 1000 or more is
// not measured.
void ScanSiebMeyerFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record);
// The same for a Wessel file.
void ScanWesselFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record);

// An Excellon units line: "METRIC", "INCH", then "LZ" (leading zeros kept: trailing omitted) or
// "TZ", then a format written as "000.000", or as a code 1 (3.2), 2 (4.2) or 3 (3.3).
NCNumberFormat ParseNCNumberFormat(std::string_view line);
// A comment line of a drill header: ";FILE_FORMAT=2:4", or words such as
// "; Format: 2.4 / leading / inch".
NCNumberFormat ScanDrillHeaderFormat(std::string_view line);
// The format that a Sieb & Meyer code of 1000 or more states, taken into the record; false (and
// nothing changed) for a smaller code.
bool ApplySiebMeyerFormatCode(CFileInfo& record, int code);

}  // namespace kestrovane
