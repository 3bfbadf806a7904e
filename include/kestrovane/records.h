#pragma once

// Records and enumerations that the library shares with its host.
//
// The records are plain data that a host reads and fills; the host owns them. Some declare
// operations besides: those are the library's own, defined inside it and not exported, and a host
// does not call them. The exports that take the records are declared in kestrovane.h: calls come
// one at a time, from the thread that may show windows (the thread of the host's QApplication, or
// the only thread that calls the library when there is none).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The message mode of an export call. Quiet keeps the library's messages back and shows none of
// the dialogs that the mode governs; questions that a parameter list answers are not asked in
// either mode. Any value other than KSV_QUIET counts as interactive. Shown in either mode: the
// summary box of a single aperture import, the error report of a conversion, and the message
// that a file cannot be opened. The mode of the last call that set one stays for the exports
// that take none (FileType, ExploreDirectory).
enum KSV_VERBOSE_MODE : std::uint32_t {
    KSV_INTERACTIVE = 0,
    KSV_QUIET = 1,
};

// ---- CAM file types ----

// The kinds of CAM file that the library distinguishes, each with its fixed number. The netlist
// types 24 to 46 are numbered as the netlist recogniser numbers its results.
struct CAM_FILE {
    enum TYPE : std::int32_t {
        Environment = 0,        // "ENVIRONMENT": the default of a new record; never identified
        Aperture = 1,           // "APERTURE": an aperture list
        Hpgl = 2,               // "HPGL"
        BasicGerber = 3,        // "GERBER": RS-274-D, without parameter blocks
        NcExcellon = 4,         // "NC-Excellon"
        NcWessel = 5,           // "NC-Wessel"
        NcSiebMeyer = 6,        // "NC-Sieb & Meyer"
        NcTapDrill = 7,         // "NC-TAP Drill": a drill report with "T%lf" tool lines
        Mda = 8,                // "MDA": MDA autoplot
        ExtendedGerber = 9,     // "EXT. GERBER": RS-274-X, with parameter blocks
        Zip = 10,               // "ZIP"
        Pak = 11,               // "PAK"
        Arj = 12,               // "ARJ"
        Lzh = 13,               // "LZH"
        Dxf = 14,               // "DXF"
        Bin = 15,               // "BIN"
        Job = 16,               // "JOB"
        F04 = 17,               // "F04"
        Dpf = 18,               // "DPF": Barco DPF
        Bmp = 19,               // "BMP"
        ErrorFile = 20,         // "Error File": never identified
        Brightcheck = 21,       // "Brightcheck"
        GdsText = 22,           // "GDS_TXT": GDSII as text
        Ipc2581 = 23,           // "IPC-2581"
        AdiNetlist = 24,        // "ADI - netlist format"
        AdiDatabase = 25,       // "ADI - database format"
        AtfNetlist = 26,        // "ATF"
        BoeingNetlist = 27,     // "Boeing"
        AllegroNetlist = 28,    // "Cadence/Allegro"
        FabmasterNail = 29,     // "Fabmaster - Nail"
        GerbToolNetlist = 30,   // "GerbTool"
        IpcD350 = 31,           // "IPC-D-350"
        IpcD356 = 32,           // "IPC-D-356"
        LutherMaelzer = 33,     // "Luther & Maelzer"
        MentorNetlist = 34,     // "Mentor"
        NtdNetlist = 35,        // "NTD"
        OdbPlusPlus = 36,       // "ODB++"
        OptrotechNetlist = 37,  // "Optrotech/Orbotech"
        PadsNetlist = 38,       // "Pads"
        PcadNetlist = 39,       // "Pcad"
        RockwellNetlist = 40,   // "Rockwell"
        ScicardsNetlist = 41,   // "Scicards"
        TifNetlist = 42,        // "TIF"
        NetSource1 = 43,        // "Net Source 1"
        NetSource2 = 44,        // "Net Source 2"
        NetUnknown = 45,        // "Net Uknown": the netlist recogniser found no netlist
        NetError = 46,          // "Net Error": the netlist recogniser failed
        GerberJobFile = 47,     // "Gerber Job File"
    };
    static constexpr int TypeCount = 48;

    // The short name of a type: what `FileType` answers, and the type of the "name=type" items of
    // result lists; "" for a number that is no type.
    static const char* ShortName(std::int32_t type) {
        static const char* const CamFileTypeShortNames[TypeCount] = {
            "ENVIRONMENT",
            "APERTURE",
            "HPGL",
            "GERBER",
            "NC-Excellon",
            "NC-Wessel",
            "NC-Sieb & Meyer",
            "NC-TAP Drill",
            "MDA",
            "EXT. GERBER",
            "ZIP",
            "PAK",
            "ARJ",
            "LZH",
            "DXF",
            "BIN",
            "JOB",
            "F04",
            "DPF",
            "BMP",
            "Error File",
            "Brightcheck",
            "GDS_TXT",
            "IPC-2581",
            "ADI - netlist format",
            "ADI - database format",
            "ATF",
            "Boeing",
            "Cadence/Allegro",
            "Fabmaster - Nail",
            "GerbTool",
            "IPC-D-350",
            "IPC-D-356",
            "Luther & Maelzer",
            "Mentor",
            "NTD",
            "ODB++",
            "Optrotech/Orbotech",
            "Pads",
            "Pcad",
            "Rockwell",
            "Scicards",
            "TIF",
            "Net Source 1",
            "Net Source 2",
            "Net Uknown",
            "Net Error",
            "Gerber Job File",
        };
        return type >= 0 && type < TypeCount ? CamFileTypeShortNames[type] : "";
    }
};

// ---- Layer kinds ----

// What a layer file holds, each kind with its fixed number and three-letter name. Codes 36 to 134
// are the planes P01 to P99 (P01 also stands for ground and power files); only the ends are named.
enum class LayerKind : std::uint8_t {
    SIG = 0,   // copper layer without a side (inner signal layer)
    PAD = 1,   // pad layer
    DRI = 2,   // drill data
    VIA = 3,   // vias (X2 "Viafill"); also drill spans between two layers
    VID = 4,   // via drill
    CPU = 5,   // copper, top
    CPL = 6,   // copper, bottom
    SKU = 7,   // legend (silk screen), top
    SKL = 8,   // legend, bottom
    MSU = 9,   // solder mask, top
    MSL = 10,  // solder mask, bottom
    SPU = 11,  // solder paste, top
    SPL = 12,  // solder paste, bottom
    GD1 = 13,
    GD2,
    GD3,
    GD4,
    GD5,
    GS1 = 18,
    GS2,
    GS3,
    GS4,
    GS5,
    PW1 = 23,
    PW2,
    PW3,
    PW4,
    PW5,
    PS1 = 28,
    PS2,
    PS3,
    PS4,
    PS5,
    OTH = 33,  // other: fabrication, assembly
    BOL = 34,  // board outline (profile)
    NFL = 35,
    P01 = 36,  // plane 1
    P99 = 134,
    PTH = 135,  // plated holes
    NTH = 136,  // non-plated holes
    BLI = 137,  // blind holes
    BUR = 138,  // buried holes
    ROU = 139,  // rout
    RPE = 140,
    RNE = 141,
    RPI = 142,
    RNI = 143,
    PLA = 144,
    SCG = 145,  // scoring
    STU = 146,
    STL = 147,
    CMU = 148,  // component layer, top
    CML = 149,  // component layer, bottom
    BDU = 150,
    BDL = 151,
    Unknown = 255,
};

// ---- The record of one identified file ----

// What the library found out about one CAM file. It fills every field when it identifies and
// measures the file; the format dialog changes the number-format fields, and measures again, when
// the user corrects them. The host receives copies (IMPORT_GUESSFILE::info,
// IMPORT_DIR_INFO::results) and owns them; the strings are the record's own.
//
// Units: the extents and the board size are in the record's units, inches when `m_english` is
// set, else millimetres; the raw values are the numbers as the file writes them.
struct CFileInfo {
    // How a file writes its coordinates: which zeros it leaves out, or a decimal point instead.
    enum ZeroMode : std::int32_t {
        TrailingZerosOmitted = 0,  // "Trailing"
        LeadingZerosOmitted = 1,   // "Leading"
        NoZerosOmitted = 2,        // "None"
        ExplicitDecimalPoint = 3,  // "Decimal"
    };
    // Bits of m_stated: what the file states about itself.
    enum Stated : std::uint8_t {
        StatedNumberFormat = 1,  // integer and decimal digits
        StatedUnits = 2,
        StatedCoordinateMode = 4,  // absolute or incremental
        StatedZeroMode = 8,
        StatedArcs = 16,  // quadrant or 360-degree arcs
        StatedBlockDelimiter = 32,
        StatedFileFunction = 64,  // a Gerber X2 FileFunction attribute was read
    };

    // The file name without folder; the key of result lists.
    std::string m_fileName;
    // The identified type.
    CAM_FILE::TYPE m_type = CAM_FILE::Environment;
    // The layer kind, from the file name or a Gerber X2 FileFunction attribute; Unknown until it
    // is known.
    LayerKind m_layerKind = LayerKind::Unknown;
    // The source format of an aperture list (type Aperture), 0 to 111; 255 for none.
    std::uint8_t m_apertureSource = 255;
    // The number of a copper layer: the number behind the L of a Gerber X2 FileFunction
    // ("Copper,L2,Inr"); 0 for none.
    std::int32_t m_layerOrder = 0;
    // The full path of the file.
    std::string m_path;
    // The board size measured with the record's number format lies within the expected board of
    // the import settings (BoardSizeLimits).
    bool m_formatPlausible = true;
    // The file states its number format (integer and decimal digits) itself.
    bool m_formatInFile = false;
    // Which zeros the coordinates omit (ZeroMode).
    ZeroMode m_zeroMode = LeadingZerosOmitted;
    // Digits of a coordinate before and after the implied decimal point, as the file states them
    // or as they were inferred from its extents (the ones that fit the expected board best).
    std::int32_t m_intDigits = 2;
    std::int32_t m_decDigits = 4;
    // Arcs: false quadrant mode, true 360 degrees.
    bool m_arcs360 = false;
    // The character code of the file: 0 plain ASCII, 1 EBCDIC, 2 EIA RS-244 tape code.
    std::int32_t m_translationMode = 0;
    // The current point while the file is measured, in raw file units: a working value of the
    // measuring, of no use once it is done.
    double m_curX = 0;
    double m_curY = 0;
    // The extents of the coordinates in the record's units, scaled by its number format. An axis
    // on which no coordinate was read has its minimum above its maximum.
    double m_minX = 0;
    double m_minY = 0;
    double m_maxX = 0;
    double m_maxY = 0;
    // The board size as text, in the record's units ("2.50 X 3.10 in", "63.5 X 78.7 mm"); "No Data
    // Found" when no coordinate was measured, "???????????" when measuring again could not open
    // the file; empty for a type that is not measured (aperture lists, netlists, archives, ...).
    std::string m_boardSizeText;
    // Units of the coordinates, the extents and the board size: true inches, false millimetres.
    bool m_english = true;
    // Coordinates: true absolute, false incremental.
    bool m_absolute = true;
    // The board size (the width and height of the extents) in the record's units; negative when
    // unknown.
    double m_boardWidth = -1.0;
    double m_boardHeight = -1.0;
    // The extents of the coordinates as the numbers are written (omitted trailing zeros padded),
    // before scaling. An axis without coordinates has its minimum above its maximum.
    double m_rawMinX = 0;
    double m_rawMinY = 0;
    double m_rawMaxX = 0;
    double m_rawMaxY = 0;
    // The number of coordinate values read.
    std::int32_t m_coordCount = 0;
    // An NC-drill file defines its tool sizes itself (a tool command with a "C" diameter).
    bool m_toolSizesInFile = false;
    // The number format, or the units, were made to fit the board of the other files of the same
    // import, those that state their format.
    bool m_formatCopied = false;
    // The most digits seen in one coordinate value.
    std::int32_t m_longestNumber = 0;
    // What the file states itself (Stated bits).
    std::uint8_t m_stated = 0;
    // Blocks end with the end-of-block character ('*' in plain code); false: at line ends.
    bool m_starBlocks = true;
    // Tool diameters are in the other units than the coordinates; set only by the user in the
    // format dialog.
    bool m_toolUnitsOpposite = false;
    // An extent lies beyond 1000 inches or 10000 millimetres from the origin.
    bool m_outOfRange = false;
    // Always 0.
    std::uint8_t m_reserved = 0;
    // The file's length in bytes, read by GetFileSize on first use; 0 when not read yet.
    std::int32_t m_fileSize = 0;

    // The file counts as stating its number format: m_formatInFile, or it states its units and
    // either its digits or a decimal point.
    bool IsFormatDefinedInFile() const {
        return m_formatInFile || ((m_stated & StatedUnits) != 0 && ((m_stated & StatedNumberFormat) != 0 ||
                                                                    m_zeroMode == ExplicitDecimalPoint));
    }
    // The type carries a coordinate number format: basic and extended Gerber and the NC-drill
    // types (not MDA).
    bool HasNumberFormat() const {
        switch (m_type) {
            case CAM_FILE::BasicGerber:
            case CAM_FILE::NcExcellon:
            case CAM_FILE::NcWessel:
            case CAM_FILE::NcSiebMeyer:
            case CAM_FILE::NcTapDrill:
            case CAM_FILE::ExtendedGerber:
                return true;
            default:
                return false;
        }
    }
    // A Gerber, MDA or NC-drill file in which no coordinate was measured.
    bool HasNoData() const {
        return m_boardSizeText == "No Data Found" && m_type >= CAM_FILE::BasicGerber &&
               m_type <= CAM_FILE::ExtendedGerber;
    }

    // Library: the file's length, read (relative to the current directory, by m_fileName) when
    // m_fileSize is 0 and kept there; 0 when it cannot be opened.
    std::int32_t GetFileSize();
    // Library: while the layer kind is Unknown, guesses it from the file name; a Gerber or MDA
    // file that the name tells nothing of becomes SIG.
    void GuessLayerKind();

    // Library, with the measuring code: a coordinate as the file writes it, in the record's units.
    double ScaleCoordinate(double value, int digits) const;
    // Library, with the measuring code: the scaled extents from the raw ones.
    void ScaleExtents();
    // Library, with the measuring code: the board size and its text.
    void SetBoardSize(double width, double height);
};

// ---- Board size limits ----

// The expected board, in inches, against which measured boards are tested. The library keeps
// one copy that every scan uses; it starts at 3 x 3 to 26 x 26 inches. No export takes it.
struct BoardLimitsInches {
    double minX = 3.0;
    double minY = 3.0;
    double maxX = 26.0;
    double maxY = 26.0;
};

// The smallest and largest expected board of the import settings, in inches or millimetres as
// the user chose. The library makes them current in a BoardLimitsInches, and tests measured
// boards against that. Used inside the library: no export takes it.
class BoardSizeLimits {
  public:
    explicit BoardSizeLimits(BoardLimitsInches& current) : m_current(&current) {}

    // What the edit boxes of a settings window show, in the board units.
    double m_dlgMaxX = 26.0;
    double m_dlgMaxY = 26.0;
    double m_dlgMinX = 3.0;
    double m_dlgMinY = 3.0;
    // The limits and their units as last read whole from the settings store; -1 until then.
    double m_regMinX = -1;
    double m_regMinY = -1;
    double m_regMaxX = -1;
    double m_regMaxY = -1;
    std::int32_t m_regUnits = -1;
    // The limits, in the board units.
    double m_minX = 3.0;
    double m_minY = 3.0;
    double m_maxX = 26.0;
    double m_maxY = 26.0;
    // 0 inches, 1 millimetres.
    std::int32_t m_boardUnits = 0;

    // Library: the edit values := the limits.
    void Revert();
    // Library: the limits := the edit values, then MakeCurrent.
    void Commit();
    // Library: the limits, in inches, become the current limits.
    void MakeCurrent() const;
    // Library: the limits and units from the settings store, when all five values are there;
    // otherwise nothing changes. True when they were.
    bool Load();
    // Library: the limits and units into the settings store, unless they equal what Load read.
    void Save() const;
    // Library: the settings store key: the host product's root and "\Import Directory".
    static std::string RegistryKey();
    // Library: minimum <= width <= maximum and minimum <= height <= maximum, both ends included,
    // in inches, of the current limits.
    bool Contains(double width, double height) const;
    // Library: the largest expected board of the current limits, in inches.
    std::pair<double, double> GetMaxSize() const;

    // The current limits that this object makes current and tests against.
    BoardLimitsInches& CurrentBoardLimits() const { return *m_current; }

  private:
    // Not owned: the current limits, which outlive this object.
    BoardLimitsInches* m_current;
};

// ---- Identifying one file ----

// The argument record of GuessFileType; the host owns it.
struct IMPORT_GUESSFILE {
    // in: the file to identify, absolute or relative to the current directory; owned by the
    // host, read during the call only.
    const char* path = nullptr;
    // out: the file's record, written when a type was found. The format dialog edits it in place,
    // so after a cancel it holds the values last applied.
    CFileInfo info;
};

// ---- Importing a folder or an archive ----

// A list of "key=value" items that the host owns and the library appends to, such as the names
// and types of a folder import:
//
//     top.gbr=GERBER, drill.drl=NC-Excellon
struct SeparatedList {
    // The items, joined by the separator. The library keeps what is there and appends, with the
    // separator before each item when the text is not empty.
    std::string text;
    // in: what stands between two items.
    std::string separator = ", ";
};

// The argument record of GetImportDirectoryInformation. The host owns it; the library reads and
// writes it in place.
struct IMPORT_DIR_INFO {
    // in: the folder where the picker starts; out: the folder that was walked, set as soon as the
    // source is known. For an archive it is the folder into which it was unpacked, inside the
    // library's temporary folder; once the import is accepted, removing it is the host's part.
    std::string path;
    // out: the records of the import, in import order; replaced only when the import is accepted.
    std::vector<CFileInfo> results;
    // out: the import settings' "all aperture files use the same units" as the walk began.
    std::uint8_t sameUnits = 0;
    // in: called by the Scan Results dialog, while it is shown, with the status text of the
    // control under the pointer (the text lives during the call only); may be empty. It must not
    // call an export.
    std::function<void(const char*)> statusCallback;
    // in: a settings text ("key=value" items joined by ", "), or null: the import settings keys
    // and "ShowImportDialog", "Zip", "Dir". A comma inside a path is written as a TAB. Owned by
    // the host, read during the call only.
    const char* settingsIn = nullptr;
    // out: the settings text that repeats the import without asking (written when it is
    // accepted); it holds "Directory", and "Zip" after the archive picker.
    std::string settingsOut;
    // in: 1 asks for the archive picker, 0 for the folder picker; out: 1 when the import came from
    // an archive ("Zip" or the archive picker), 0 from a folder.
    std::uint8_t archiveMode = 0;
    // in: the message mode of the call, which stays for FileType and ExploreDirectory.
    KSV_VERBOSE_MODE verboseMode = KSV_INTERACTIVE;
};
