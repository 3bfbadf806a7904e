// Identifying single files: the order of the tests, the content tests in each character code, the
// files that are passed over, and the matchers of Gerber blocks and Excellon lines beside the
// regular expressions that they stand for.

#include "identify/file_type_guesser.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
// The expressions that the matchers stand for are run as written, to compare; GCC's optimiser warns
// about the library's own regex code when sanitizers are on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "conversion/input_files.h"
#include "conversion/source_table.h"
#include "identify/content_tests.h"
#include "identify/import_settings.h"
#include "services/archive_writer.h"
#include "support/app.h"
#include "support/char_codes.h"

namespace kestrovane::testing {
namespace {

namespace fs = std::filesystem;

// The format is 2.4 in inches, so 10000 stands for 1.0: the path runs from (1, 1) to (5, 1) and on
// to (5, 4). It is also used as content that must be ignored when a file's name or scope already
// decides.
constexpr const char* kExtendedGerber =
    "G04 two parameter blocks first*\n"
    "%FSLAX24Y24*%\n"
    "%MOIN*%\n"
    "%ADD10C,0.010*%\n"
    "D10*\n"
    "X10000Y10000D02*\n"
    "X50000Y10000D01*\n"
    "X50000Y40000D01*\n"
    "M02*\n";

// Units and zeros are stated in the header, but the coordinates have no decimal points and the
// number of digits is not given.
constexpr const char* kExcellon =
    "M48\n"
    "INCH,TZ\n"
    "T01C0.0118\n"
    "%\n"
    "T01\n"
    "X1743Y1155\n"
    "X2143Y755\n"
    "M30\n";

// Lines end with CR and LF, and the heading gives the unit as mils. One of the built-in aperture
// formats, ApSource7Source, recognises this layout.
constexpr const char* kApertureList =
    "Aperture Table - Dimensions in mils\r\n"
    "\r\n"
    "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\r\n"
    "D10 ROUND 10\r\n"
    "D11 RECTANGLE 60 40\r\n"
    "D12 ROUND 25\r\n"
    "D13 ROUND 50\r\n";

// The two 317 records describe through holes of the same net, and 999 ends the netlist.
constexpr const char* kIpcD356 =
    "C  IPC-D-356 netlist\n"
    "P  UNITS CUST 0\n"
    "317GND              VIA         D  24PA00X  14900Y   1450X 396Y 396\n"
    "317GND              VIA         D  24PA00X  24900Y   1450X 396Y 396\n"
    "999\n";

// Maps byte by byte, so the length stays the same. The cast to unsigned char matters where char is
// signed: a byte above 127 would otherwise become a negative index.
std::string ToEbcdic(std::string_view text) {
    std::string out;
    for (const char ch : text)
        out += static_cast<char>(AsciiToEbcdicTable[static_cast<unsigned char>(ch)]);
    return out;
}

std::string ToEia(std::string_view text) {
    std::string out;
    for (const char ch : text)
        out += static_cast<char>(AsciiToEiaTable[static_cast<unsigned char>(ch)]);
    return out;
}

// A guess of the given kinds of file, without saved layouts.
CamFileGuess Scope(bool data, bool apertures, bool netlists) {
    CamFileGuess guess;
    guess.scanData = data;
    guess.scanApertures = apertures;
    guess.scanNetlists = netlists;
    return guess;
}

// Runs the guesser on real files in a temporary folder. The conversion, the context and the guess
// live for a whole test, so several files can be guessed in turn and the state left by the last
// guess can be inspected.
class GuesserTest : public ::testing::Test {
  protected:
    GuesserTest() : c(app), context(limits) {
        app.VerboseMode = KSV_QUIET;
        SetQuietMode(c, true);
    }

    // What guessing the file recorded: its type, Environment when nothing was recorded.
    struct Outcome {
        // The starting values mark a guess that recorded nothing; a mode of -1 is none of the
        // modes that the tests expect.
        bool result = false;
        CAM_FILE::TYPE type = CAM_FILE::Environment;
        int mode = -1;
        std::size_t records = 0;
    };
    // Writes the file first, replacing the content if a test uses the name again. A name may
    // contain a folder, which the tests create beforehand.
    Outcome Guess(std::string_view name, std::string_view content, CamFileGuess scope = {}) {
        const std::string path = folder.Write(name, content).string();
        return GuessPath(path, scope);
    }
    Outcome GuessPath(const std::string& path, CamFileGuess scope = {}) {
        // Clearing the results makes the first record the one from this call. The conversion is
        // not reset, so error flags from an earlier guess in the same test stay set.
        context.m_results.clear();
        // Kept in the fixture and not in a local variable, because the guesser writes the aperture
        // source and the layout name into it and tests read them afterwards.
        guess = std::move(scope);
        Outcome outcome;
        outcome.result = GuessCamFileGuarded(c, context, path, guess);
        outcome.records = context.m_results.size();
        if (!context.m_results.empty()) {
            outcome.type = context.m_results.front().m_type;
            outcome.mode = context.m_results.front().m_translationMode;
        }
        // The guess leaves no file open.
        EXPECT_EQ(c.input.InputFile, nullptr);
        return outcome;
    }

    // The conversion is built from the application and the context from the limits, so those two
    // have to be declared first.
    CKestrovaneApp app;
    Conversion c;
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context;
    CamFileGuess guess;
    TempFolder folder;
};

// ---- Content ----

TEST_F(GuesserTest, TellsEachKindOfFileByItsContent) {
    struct Case {
        const char* name;
        std::string content;
        CAM_FILE::TYPE type;
    };
    std::string jobFile("\x81\x59\x99\x05 job", 8);
    // Content with zero bytes, as in image.bmp, is given with its length, since a plain literal
    // would end at the first zero.
    const Case cases[] = {
        {"ext.gbr", kExtendedGerber, CAM_FILE::ExtendedGerber},
        // One parameter block, then a coordinate with its D code.
        {"one.gbr", "%FSLAX24Y24*%\nX1000Y2000D01*\n", CAM_FILE::ExtendedGerber},
        {"basic.gbr", "G04 no parameters*\nX1000Y2000D02*\nX3000Y2000D01*\n", CAM_FILE::BasicGerber},
        // A D code alone, then a bare coordinate.
        {"bare.gbr", "D01*\nX100Y200*\nX300Y200*\n", CAM_FILE::BasicGerber},
        // Blocks ended by line ends, without '*'.
        {"lines.gbr", "G04 no stars\nX1000Y2000D02\nX3000Y2000D01\n", CAM_FILE::BasicGerber},
        {"mda.gbr", "G04%PAR.%*\nG04%FORM:3.4*\nX10000Y10000D02*\n", CAM_FILE::Mda},
        {"drill.drl", kExcellon, CAM_FILE::NcExcellon},
        {"tools.drl", "%\nT1C0.028F200S100\nX002250Y002300\n", CAM_FILE::NcExcellon},
        {"x2.drl", "; #@! TF.GenerationSoftware,Kicad,Pcbnew,5.1\nM30\n", CAM_FILE::NcExcellon},
        // Repeats of absurd counts and incremental data are told and measured at once.
        {"repeat.drl", "M48\nINCH,TZ\nICI,ON\nT01C0.02\n%\nT01\nX1000Y1000\nR2000000000X0100\nM30\n",
         CAM_FILE::NcExcellon},
        {"sieb.nc", "X1000Y2000T3\nX1500Y2000T3\n", CAM_FILE::NcSiebMeyer},
        {"sieb.txt", "%%3000\nX1000Y2000\n", CAM_FILE::NcSiebMeyer},
        {"wessel.nc", "M1X0100Y0200\nM1X0300Y0200\n", CAM_FILE::NcWessel},
        {"outline.dxf", "\n  \n  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n", CAM_FILE::Dxf},
        {"pens.txt", "IN;SP1;PU0,0;PD100,0;PD100,100;PD0,100;PD0,0;PU;", CAM_FILE::Hpgl},
        {"barco.dpf", "Barco DPF 3.0\nsome data\n", CAM_FILE::Dpf},
        {"points.dpf", "header\nU=INCH\nX1.25,Y3.5\n", CAM_FILE::Dpf},
        {"board.xml", "<?xml version=\"1.0\"?>\n<IPC-2581 revision=\"B\">\n", CAM_FILE::Ipc2581},
        {"chip.txt", "HEADER 600\nBGNLIB 1/1/2000\nLIBNAME X\n", CAM_FILE::GdsText},
        {"image.bmp", std::string("BM\x36\x00\x00\x00", 6), CAM_FILE::Bmp},
        {"viewer.job", jobFile, CAM_FILE::Job},
        {"board.bin", "Orvenda Technology V2001 JOB file\n", CAM_FILE::Bin},
        {"tools.dat", "C$4 tool table\n", CAM_FILE::F04},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The limit is aimed at repeat.drl: two thousand million repeats can be measured in time
        // only if the holes are not gone through one by one.
        const auto started = std::chrono::steady_clock::now();
        const Outcome outcome = Guess(test.name, test.content);
        EXPECT_EQ(outcome.type, test.type);
        // Exactly one record also shows that no later test claimed the file a second time.
        EXPECT_EQ(outcome.records, 1u);
        // The return value does not say whether the file was identified. It stays false for data
        // files even though a record was made; aperture lists and netlists turn it to true.
        EXPECT_FALSE(outcome.result);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(GuesserTest, ExtensionsNameArchivesAndJobFiles) {
    struct Case {
        const char* name;
        CAM_FILE::TYPE type;
    };
    // The mixed upper and lower case shows that extensions are compared without regard to case.
    for (const Case& test : {Case{"a.zip", CAM_FILE::Zip}, Case{"a.PAK", CAM_FILE::Pak},
                             Case{"a.arj", CAM_FILE::Arj}, Case{"a.lzh", CAM_FILE::Lzh},
                             Case{"a.jwb", CAM_FILE::Brightcheck}, Case{"a.f02", CAM_FILE::IpcD356},
                             Case{"a.F04", CAM_FILE::F04}, Case{"a.tgz", CAM_FILE::OdbPlusPlus}}) {
        SCOPED_TRACE(test.name);
        // The content does not matter: it is the Gerber file's here.
        EXPECT_EQ(Guess(test.name, kExtendedGerber).type, test.type);
    }
}

TEST_F(GuesserTest, GerberInEbcdicAndDrillDataOnTape) {
    // The same texts as in plain ASCII are recoded, so a different answer can only come from the
    // character code. The recorded mode tells which code was found: 1 for EBCDIC, 2 for tape code.
    Outcome outcome = Guess("ebcdic.gbr", ToEbcdic(kExtendedGerber));
    EXPECT_EQ(outcome.type, CAM_FILE::ExtendedGerber);
    EXPECT_EQ(outcome.mode, 1);

    outcome = Guess("ebcdic.drl", ToEbcdic(kExcellon));
    EXPECT_EQ(outcome.type, CAM_FILE::NcExcellon);
    EXPECT_EQ(outcome.mode, 1);

    outcome = Guess("tape.drl", ToEia(kExcellon));
    EXPECT_EQ(outcome.type, CAM_FILE::NcExcellon);
    EXPECT_EQ(outcome.mode, 2);
}

TEST_F(GuesserTest, DrillReportsAreDrillDataOrAperturesByTheirToolLines) {
    struct Case {
        const char* content;
        CAM_FILE::TYPE type;
    };
    // The name is the same each time, and the lines after the first two decide. A tool with its
    // size behind a C makes it Excellon, a tool number and a size separated by a blank make it
    // TAP, and without tool lines it is taken as an aperture list.
    const Case cases[] = {
        {";LEADER: 12\n;LEADER: 13\nT1C0.032\nT2C0.040\n", CAM_FILE::NcExcellon},
        {"Tool  Holesize\n;LEADER: 1\nT1 0.032\nT2 0.040\n", CAM_FILE::NcTapDrill},
        {";LEADER: 1\n;LEADER: 2\nno tools here\n", CAM_FILE::Aperture},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.content);
        const Outcome outcome = Guess("report.rep", test.content);
        EXPECT_EQ(outcome.type, test.type);
        // Only an aperture list makes the guess true.
        EXPECT_EQ(outcome.result, test.type == CAM_FILE::Aperture);
    }
}

TEST_F(GuesserTest, DxfNeedsItsHeaderAsWritten) {
    // Aperture lists and netlists are switched off, so that only the data tests can claim the
    // file. The first text has the section word in lower case, the second stops before the name
    // HEADER.
    EXPECT_EQ(Guess("lower.dxf", "0\nsection\n2\nHEADER\n", Scope(true, false, false)).type,
              CAM_FILE::Environment);
    EXPECT_EQ(Guess("short.dxf", "0\nSECTION\n2\n", Scope(true, false, false)).type, CAM_FILE::Environment);
}

TEST_F(GuesserTest, HpglNeedsMoreThanFivePenCommands) {
    // IN and SP1 do not count as pen commands. That leaves PU, three PD and the closing PU, five
    // in all, one less than needed. The text of pens.txt further up has one PD more and passes.
    const std::string five = "IN;SP1;PU0,0;PD100,0;PD100,100;PD0,100;PU;";
    const CamFileGuess dataOnly = Scope(true, false, false);
    EXPECT_EQ(Guess("five.txt", five, dataOnly).type, CAM_FILE::Environment);
    // With an HPGL extension the viewer's own test decides.
    EXPECT_EQ(Guess("five.plt", five, dataOnly).type, CAM_FILE::Hpgl);
    // Blanks and line ends between the commands do not count.
    EXPECT_EQ(Guess("spread.txt", "IN;\r\n; PU0,0;\r\nPD1,0 ;PD1,1;PD0,1;PD0,0;PU0,0;", dataOnly).type,
              CAM_FILE::Hpgl);
}

TEST_F(GuesserTest, NetlistsAndApertureListsComeLast) {
    // The default scope tries every kind, so the netlist and the aperture list are reached only
    // because no data test claims them first.
    Outcome outcome = Guess("board.ipc", kIpcD356);
    EXPECT_EQ(outcome.type, CAM_FILE::IpcD356);
    EXPECT_TRUE(outcome.result);

    outcome = Guess("board.apt", kApertureList);
    EXPECT_EQ(outcome.type, CAM_FILE::Aperture);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(guess.apertureSource, ApSource7Source);
    // The source is kept twice, in the guess and in the record, and both have to agree.
    EXPECT_EQ(context.m_results.front().m_apertureSource, ApSource7Source);
    EXPECT_FALSE(guess.isWizardLayout);

    // A saved layout comes before the built-in formats; the record then names no source.
    CamFileGuess withLayout;
    // A name that is not empty counts as a hit, whatever the file contains; the text guessed below
    // resembles no aperture list.
    withLayout.findWizardLayout = [](Conversion&, const std::string&) {
        return std::string("Router Report");
    };
    outcome = Guess("router.txt", "anything at all\n", withLayout);
    EXPECT_EQ(outcome.type, CAM_FILE::Aperture);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(guess.isWizardLayout);
    EXPECT_EQ(guess.layoutName, "Router Report");
    EXPECT_EQ(context.m_results.front().m_apertureSource, NoApertureSource);

    // Plain prose is nothing.
    outcome = Guess("LICENSE", "Permission is hereby granted, free of charge, to any person\n");
    // The file has no extension and no content that any test knows, so all tests run and none
    // makes a record.
    EXPECT_EQ(outcome.records, 0u);
    EXPECT_FALSE(outcome.result);
}

TEST_F(GuesserTest, TheScanFlagsLeaveKindsOut) {
    const CamFileGuess noData = Scope(false, true, true);
    // Without data scanning the signature of a Sieb & Meyer file is not looked at, and neither is
    // the content; netlists and aperture lists are still tried.
    EXPECT_EQ(Guess("sieb.txt", "%%3000\nX1000Y2000\n", noData).records, 0u);
    // The tests for netlists and aperture lists still run on this file, but neither may mistake
    // Gerber data for its own kind.
    EXPECT_EQ(Guess("ext.gbr", kExtendedGerber, noData).records, 0u);
    EXPECT_EQ(Guess("board.ipc", kIpcD356, noData).type, CAM_FILE::IpcD356);
    // Each of these two files is recognised by one kind of test only. With that kind switched off,
    // the others must not claim it.
    EXPECT_EQ(Guess("board.ipc", kIpcD356, Scope(true, true, false)).type, CAM_FILE::Environment);
    EXPECT_EQ(Guess("board.apt", kApertureList, Scope(true, false, true)).records, 0u);
    // Archives are told in any case.
    EXPECT_EQ(Guess("a.zip", "", Scope(false, false, false)).type, CAM_FILE::Zip);
}

// An empty layer that gives its number format and no second parameter the test counts (units,
// aperture), nor a coordinate, is no Gerber file.
TEST_F(GuesserTest, AnEmptyLayerWithOnlyItsFormatIsNoGerberFile) {
    EXPECT_EQ(Guess("empty.gbr", "%FSLAX24Y24*%\n%LPD*%\nM02*\n").records, 0u);
    EXPECT_EQ(Guess("units.gbr", "%FSLAX24Y24*%\n%MOIN*%\nM02*\n").type, CAM_FILE::ExtendedGerber);
}

// ---- Files passed over ----

TEST_F(GuesserTest, PassesOverFilesThatHoldNoCamData) {
    // Needed for the first case, which shows that the name is compared without the folder in front
    // of it.
    fs::create_directories(folder.path() / "sub");
    struct Case {
        const char* name;
        std::string content;
        bool skipped;
    };
    // The pairs mark the limits of each rule. File names match in any case, but "GerbTool" inside
    // a design file only as written. A report needs the full words "PCB LAYOUT" as well as the
    // .rep extension, so readme with the same text is kept.
    const Case cases[] = {
        {"sub/thumbs.db", kExtendedGerber, true},
        {"Transcode Report.txt", kExtendedGerber, true},
        {"REPORT.XLSX", kExtendedGerber, true},
        {"board.err", kExtendedGerber, true},
        {"design.dsn", "header\n(pcb GerbTool 5)\n", true},
        {"design2.dsn", "header\n(pcb GERBTOOL 5)\n", false},
        {"manual.pdf", "%PDF-1.4\n", true},
        {"logo.ai", "junk\n%PDF-1.5\n", true},
        {"layout.rep", "PCB LAYOUT REPORT\n", true},
        {"short.rep", "PCB LAYOUT\n", true},
        {"shorter.rep", "PCB LAYOU\n", false},
        {"readme", "PCB LAYOUT REPORT\n", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = folder.Write(test.name, test.content).string();
        EXPECT_EQ(IsFileToSkip(c, path), test.skipped);
        // Some of the rules look into the file, so it has to be closed again whichever way the
        // check ends.
        EXPECT_EQ(c.input.InputFile, nullptr);
    }
    // A file that cannot be read counts as one to skip.
    EXPECT_TRUE(IsFileToSkip(c, (folder.path() / "missing.txt").string()));
}

TEST_F(GuesserTest, ProgramFilesAreToldByTheirNameAlone) {
    // A self-extracting archive.
    Outcome outcome = Guess("setup.exe", "PK\x03\x04 archive\n");
    EXPECT_EQ(outcome.type, CAM_FILE::Zip);
    outcome = Guess("lha.EXE", "MZ -lh5- LHA archive\n");
    EXPECT_EQ(outcome.type, CAM_FILE::Lzh);
    // Any other program file is dropped.
    EXPECT_EQ(Guess("tool.exe", kExtendedGerber).records, 0u);
    // A folder whose name holds ".exe" says nothing about the files in it.
    fs::create_directories(folder.path() / "tools.exe");
    // Only the end of the file name counts; searching the whole path for ".exe" would drop every
    // file in this folder.
    EXPECT_EQ(Guess("tools.exe/top.gbr", kExtendedGerber).type, CAM_FILE::ExtendedGerber);
}

TEST_F(GuesserTest, TheLibrarysOwnErrorFileIsNothing) {
    // The second line is a Gerber coordinate with a D code, which would speak for a Gerber file if
    // the heading did not rule the file out first.
    const Outcome outcome = Guess("QDV0.txt", "Quandrivel - KestroVane Error File -\nX1000Y2000D01*\n");
    EXPECT_EQ(outcome.records, 0u);
}

TEST_F(GuesserTest, AFatalReadingProblemEndsTheGuessWithTheInputClosed) {
    // Identified as extended Gerber, then a block runs past its limit while the file is measured.
    const std::string content = "%FSLAX24Y24*%\n%MOIN*%\nX" + std::string(700, '1') + "\n";
    const Outcome outcome = Guess("long.gbr", content);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.records, 0u);
    // The problem does not reach the caller as an exception. It shows as a false result without a
    // record, and as this flag, which stays set in the conversion.
    EXPECT_NE(c.errors.ConversionFlags & ConversionAborted, 0u);
    EXPECT_EQ(c.input.InputFile, nullptr);
}

TEST_F(GuesserTest, AFileThatCannotBeOpenedIsNothing) {
    // Goes to GuessPath directly, since Guess would create the file.
    const Outcome outcome = GuessPath((folder.path() / "missing.gbr").string());
    EXPECT_EQ(outcome.records, 0u);
    EXPECT_FALSE(outcome.result);
}

// Opening a pipe waits for a writer, and a device may never end: neither is opened at all.
TEST_F(GuesserTest, APathThatIsNoRegularFileIsNothingAndIsNotOpened) {
    // The pipe and the folder carry names that would otherwise be worth a look or decide the type
    // at once. The check for a regular file therefore has to come before the test of the
    // extension.
    const fs::path pipe = folder.path() / "board.gbr";
    // Has to stop the test on failure: without the pipe the path would merely be missing and the
    // expectations would hold for the wrong reason.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder.path() / "gerber.zip");
    for (const std::string& path :
         {pipe.string(), std::string("/dev/zero"), (folder.path() / "gerber.zip").string(),
          (folder.path() / "GERBER.ZIP").string()}) {
        SCOPED_TRACE(path);
        const Outcome outcome = GuessPath(path);
        EXPECT_EQ(outcome.records, 0u);
        EXPECT_FALSE(outcome.result);
    }
}

// ---- ODB++ ----

TEST_F(GuesserTest, OdbJobsByTheirMatrixFolder) {
    // The upper case shows that the matrix folder is found in any case. FindOdbFolder is given the
    // folder above the job, IsOdbFolder the job itself.
    fs::create_directories(folder.path() / "top" / "job" / "MATRIX");
    fs::create_directories(folder.path() / "plain" / "job" / "misc");
    EXPECT_TRUE(FindOdbFolder((folder.path() / "top").string()));
    EXPECT_TRUE(IsOdbFolder((folder.path() / "top" / "job").string()));
    EXPECT_FALSE(FindOdbFolder((folder.path() / "plain").string()));

    const fs::path odb = folder.path() / "job.zip";
    // The archive holds the same structure as a job folder. The second one has only a Gerber file,
    // so being a zip file is not enough.
    WriteTestArchive(odb, TestFormat::Zip, TestFilter::None,
                     {Folder("job/"), Folder("job/matrix/"), File("job/matrix/matrix", "STEP {\n}\n")});
    const fs::path other = folder.path() / "other.zip";
    WriteTestArchive(other, TestFormat::Zip, TestFilter::None, {File("top.gbr", kExtendedGerber)});
    EXPECT_TRUE(IsOdbArchive(odb.string()));
    EXPECT_FALSE(IsOdbArchive(other.string()));
    EXPECT_FALSE(IsOdbArchive((folder.path() / "missing.zip").string()));
}

// ---- The matchers beside their expressions ----

TEST(ContentMatchers, AcceptWhatTheirExpressionsAccept) {
    // Inside the brackets, comma and dollar are ordinary characters. "D3," and "D2$" are therefore
    // complete blocks, and in "X,1Y,2*" the commas stand where a sign may be. Up to two zeros may
    // precede the digit, so D001 passes and D0001 does not.
    const std::regex dCodeOnly("D0{0,2}[1-3][\\*,$]");
    // At least one digit has to come before the decimal point, so "X1.5Y2.*" passes and "X.5Y2*"
    // does not.
    const std::regex bare("X[+,-]?\\d+\\.?\\d*Y[+,-]?\\d+\\.?\\d*[\\*,$]");
    const std::regex withDCode("X[+,-]?\\d+\\.?\\d*Y[+,-]?\\d+\\.?\\d*D0{0,2}[1-3][\\*,$]");
    const char* blocks[] = {
        "D01*",       "D1*",        "D001*",
        "D0001*",     "D012*",      "D04*",
        "D3,",        "D2$",        "D02",
        "XD01*",      "X100Y200*",  "X-100Y+200*",
        "X,1Y,2*",    "X1.5Y2.*",   "X.5Y2*",
        "X1Y2D03*",   "X1Y2D004*",  "G01X1Y2D01*",
        "X1X2Y3D01*", "X1Y2D01X3*", "X1Y2I3J4D01*",
        "Y1X2*",      "X1Y2D1$",    "X12.34Y56.78D002,",
        "X1Y*",       "X1.2.3Y4*",  "G04X1Y2*COMMENT",
        "",           "X1Y2D01",    "X1Y2D3*D01*",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        // The D code has to fill the whole block, while the two coordinate forms may start
        // anywhere in it. In "X1X2Y3D01*" the attempt at the first X fails and the one at X2
        // succeeds, so a matcher must not give up after its first X.
        EXPECT_EQ(IsDCodeOnlyBlock(block), std::regex_match(block, dCodeOnly));
        EXPECT_EQ(HasBareCoordinate(block), std::regex_search(block, bare));
        EXPECT_EQ(HasCoordinateWithDCode(block), std::regex_search(block, withDCode));
    }

    const char* lines[] = {
        "M48",         "M480",
        "M15",         "G90",
        "G91",         "G92",
        "T1",          "T01C0.0118",
        "T1C",         "T1C.5",
        "T1C1.",       "T1F200S100",
        "T1S100F200",  "T1C0.03F2S3",
        "T1C0.03S3F2", "T1F2F3",
        "T1CF2",       "T1C0.1.2",
        "T",           "TC0.1",
        "T1F",         "T1S10F",
        "T1 C0.1",     "T12C0.028F200S100",
        "X1000Y2000",  "",
        "T1C0.03S3",   "T1C0.03F2S",
        "T1C1.5F",     "T01C0.2X",
    };
    // Each pattern is run on every line, including those meant for other patterns, so a matcher
    // that accepts too much is found as well as one that accepts too little.
    for (std::size_t i = 0; i < std::size(ExcellonLinePatterns); ++i) {
        const std::regex expression(ExcellonLinePatterns[i].expression);
        for (const char* line : lines) {
            SCOPED_TRACE(std::string(ExcellonLinePatterns[i].expression) + " on " + line);
            EXPECT_EQ(ExcellonLinePatterns[i].matches(line), std::regex_match(line, expression));
        }
    }
    EXPECT_TRUE(MatchesAnyPattern("T1C0.5", ExcellonLinePatterns));
    // An empty set of patterns matches nothing.
    EXPECT_FALSE(MatchesAnyPattern("T1C0.5", {}));
}

TEST_F(GuesserTest, ABareCoordinateNeedsADCodeBlockBeforeIt) {
    // The coordinates are like those of the bare.gbr case above, but there a block with only a D
    // code comes first. Here a comment block takes its place, and the coordinates alone are not
    // enough.
    folder.Write("bare.gbr", "G04 nothing before*\nX100Y200*\nX300Y200*\n");
    // The sniffing function reads from the input that is already open, so the test opens the file
    // itself.
    ASSERT_TRUE(OpenApertureFile(c, (folder.path() / "bare.gbr").string()));
    EXPECT_FALSE(SniffGerber(c, context, TranslationMode::Ascii));
    EXPECT_TRUE(context.m_results.empty());
    // GuessPath, which checks that the input is closed, is not used here, so the test closes it.
    c.input.InputFile.reset();
}

}  // namespace
}  // namespace kestrovane::testing
