/*
 * Feeds short plot files and look-alikes to tbGlanceGetFileFormat and checks that content, not the
 * extension, decides between HPGL and unknown. Files that cannot be opened have a result of their
 * own, apart from unknown.
 */
#include "services/viewer_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

using testing::TempFolder;

TEST(ViewerFormats, HpglIsKnownByItsFirstInstructions) {
    const TempFolder folder;
    struct Case {
        const char* name;
        std::string content;
        int expected;
    };
    // Label text runs to \x03, or to the character set by DT, so the PD and ';' inside it are no
    // instructions. A lone IN is too little evidence. The pcl.plt string is split before E because
    // E would otherwise be read as another hex digit of \x1B. The length of 10 in binary.dat is
    // the 7 characters of text plus 3 control bytes.
    const Case cases[] = {
        {"plain.plt", "IN;SP1;PU0,0;PD1016,0,1016,1016;PU;SP0;", ViewerFormatHpgl},
        {"lines.plt", "IN\r\nSP1\r\nPU 200 200\r\nPD 400 400\r\n", ViewerFormatHpgl},
        {"lower.hpg", "in;sp1;pa100,100;", ViewerFormatHpgl},
        {"label.hp", "IN;SP1;PA10,10;LBText; with PD in it\x03PU;", ViewerFormatHpgl},
        {"terminator.hp", "IN;DT#;LBText; PD\x03 still#PU0,0;", ViewerFormatHpgl},
        {"pcl.plt",
         "\x1B%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1B"
         "E\x1B%1BBP1,\"job\";IN;SP1;PD;",
         ViewerFormatHpgl},
        {"plotter.plt", "\x1B.(\x1B.I81;;17:\x1B.N;19:IN;SP1;PU0,0;", ViewerFormatHpgl},
        {"encoded.plt", "IN;PE<=_!?@;SP1;", ViewerFormatHpgl},
        {"dos.plt", "IN;SP1;PU0,0;\x1A", ViewerFormatHpgl},
        {"one.plt", "IN;", ViewerFormatUnknown},
        {"setup.plt", "VS10;LT;CT1;", ViewerFormatUnknown},
        {"gerber.plt", "%FSLAX24Y24*%\r\nX0Y0D02*\r\n", ViewerFormatUnknown},
        {"excellon.dat", "M48\r\nT1C0.032\r\n", ViewerFormatUnknown},
        {"text.dat", "In particular, this is a note.", ViewerFormatUnknown},
        {"binary.dat", std::string("IN;SP1;\x01\x02\x03", 10), ViewerFormatUnknown},
        {"empty.plt", "", ViewerFormatUnknown},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(tbGlanceGetFileFormat(folder.Write(k.name, k.content).c_str()), k.expected);
    }
    // A long file: the instructions that the head ends in do not count against it.
    std::string body = "IN;SP1;";
    // Each pass adds 24 characters to the first 7, so the loop stops after 417 passes at 10015.
    while (body.size() < 10000)
        body += "PU1000,1000;PD2000,2000;";
    EXPECT_EQ(tbGlanceGetFileFormat(folder.Write("long.plt", body).c_str()), ViewerFormatHpgl);
    EXPECT_EQ(tbGlanceGetFileFormat((folder.path() / "missing.plt").c_str()), ViewerFormatUnreadable);
    EXPECT_EQ(tbGlanceGetFileFormat(nullptr), ViewerFormatUnreadable);
}

}  // namespace
}  // namespace kestrovane
