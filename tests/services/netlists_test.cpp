#include "services/netlists.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

using testing::TempFolder;

const char* const IpcHead =
    "C  IPC-D-356 written by a CAD system\r\n"
    "P  JOB BOARD\r\n"
    "P  UNITS CUST 0\r\n";
const char* const IpcTestPoint = "317GND              VIA         D  24PA00X  14900Y   1450X 396Y 396\r\n";

TEST(Netlists, IpcD356IsKnownByItsRecordsAndTestPointColumns) {
    const TempFolder folder;
    struct Case {
        const char* name;
        std::string content;
        CAM_FILE::TYPE expected;
    };
    const Case cases[] = {
        {"board.ipc", std::string(IpcHead) + IpcTestPoint + "999\r\n", CAM_FILE::IpcD356},
        {"smt.ipc", "327N$3              C1    -+          A01X   9700Y  10402X1575Y 630R270\n",
         CAM_FILE::IpcD356},
        {"signed.ipc", "P  UNITS SI\n367                 HOLE        D 320UA00X-014900Y+001450\n",
         CAM_FILE::IpcD356},
        // The X must stand in column 42 and the Y in column 50.
        {"shifted.ipc", std::string(IpcHead) + " 317GND             VIA         D  24PA00X  14900Y   1450\n",
         CAM_FILE::NetUnknown},
        {"letters.ipc", std::string(IpcHead) + "317GND              VIA         D  24PA00X  14A00Y   1450\n",
         CAM_FILE::NetUnknown},
        // Another line kind before the first test point: not this format.
        {"gerber.ipc", std::string(IpcHead) + "G04 a comment*\n" + IpcTestPoint, CAM_FILE::NetUnknown},
        {"header.ipc", IpcHead, CAM_FILE::NetUnknown},
        {"excellon.drl", "M48\r\nINCH,LZ\r\nT1C0.032\r\n%\r\nX014900Y001450\r\nM30\r\n",
         CAM_FILE::NetUnknown},
        {"empty.ipc", "", CAM_FILE::NetUnknown},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(GuessNetFormat(folder.Write(k.name, k.content).c_str(), true), k.expected);
    }
    // A header alone is enough when no record is required.
    EXPECT_EQ(GuessNetFormat(folder.Write("header.ipc", IpcHead).c_str(), false), CAM_FILE::IpcD356);
    EXPECT_EQ(GuessNetFormat(folder.Write("comments.ipc", "C  a comment\n").c_str(), false),
              CAM_FILE::NetUnknown);
}

// A board tool's netlist: its header, then its layer stack and every padstack in comments, then
// its test points, whose coordinate fields carry a sign.
TEST(Netlists, IpcD356TestPointsCountHoweverFarBelowTheHeaderTheyStand) {
    const TempFolder folder;
    const std::string head = "P  JOB BOARD\r\nP  CODE 00\r\nP  UNITS CUST 0\r\nP  VER IPC-D-356A\r\n";
    std::string comments;
    for (int n = 0; n < 800; ++n)
        comments += "C  PADSTACK " + std::to_string(n) + " ROUND 0.0110\r\n";
    const std::string smd = "327HDMI_HPD_B       CPU1  -D27        A01X+027081Y+015500X0110Y    R090 S1\r\n";
    struct Case {
        const char* name;
        std::string content;
        CAM_FILE::TYPE expected;
    };
    const Case cases[] = {
        {"long.ipc", head + comments + smd + "999\r\n", CAM_FILE::IpcD356},
        {"bom.ipc", "\xEF\xBB\xBF" + head + comments + smd, CAM_FILE::IpcD356},
        // Seven digits to a coordinate, and five.
        {"wide.ipc", head + "327GND              U1    -1          A01X+0270810Y-0155000X0110Y0200R090\r\n",
         CAM_FILE::IpcD356},
        {"narrow.ipc", head + "317GND              VIA         D  24PA00X 14900Y 1450X 396Y 396\r\n",
         CAM_FILE::IpcD356},
        // Without a header that names the format only the head of the file is looked at.
        {"anonymous.ipc", comments + smd, CAM_FILE::NetUnknown},
        // However long the comments run, another line kind before the first test point refuses it.
        {"foreign.ipc", head + comments + "G04 a comment*\r\n" + smd, CAM_FILE::NetUnknown},
        {"nopoints.ipc", head + comments + "999\r\n", CAM_FILE::NetUnknown},
        {"long field.ipc", head + "327GND              U1    -1          A01X+02708100000Y-015500\r\n",
         CAM_FILE::NetUnknown},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(GuessNetFormat(folder.Write(k.name, k.content).c_str(), true), k.expected);
    }
    // The byte-order mark is no part of a PADS header either.
    EXPECT_EQ(
        GuessNetFormat(folder.Write("bom.asc", "\xEF\xBB\xBF*PADS-PCB*\r\n*NET*\r\n*SIGNAL* GND\r\n").c_str(),
                       true),
        CAM_FILE::PadsNetlist);
}

TEST(Netlists, PadsNetlistsAreKnownByTheirHeaderAndSignals) {
    const TempFolder folder;
    const std::string parts = "*PADS-PCB*\r\n*PART*\r\nC1 C0805\r\nU1 SO8\r\n";
    const std::string nets = "*NET*\r\n*SIGNAL* GND\r\nC1.2 U1.4\r\n*END*\r\n";
    EXPECT_EQ(GuessNetFormat(folder.Write("a.net", parts + nets).c_str(), true), CAM_FILE::PadsNetlist);
    EXPECT_EQ(GuessNetFormat(folder.Write("b.asc", "\n!PADS-POWERPCB-V9.0-MILS!\n" + nets).c_str(), true),
              CAM_FILE::PadsNetlist);
    EXPECT_EQ(GuessNetFormat(folder.Write("c.net", parts).c_str(), true), CAM_FILE::NetUnknown);
    EXPECT_EQ(GuessNetFormat(folder.Write("c.net", parts).c_str(), false), CAM_FILE::PadsNetlist);
    EXPECT_EQ(GuessNetFormat(folder.Write("d.net", "PART LIST\n" + nets).c_str(), true),
              CAM_FILE::NetUnknown);
}

TEST(Netlists, AFileThatCannotBeReadIsAnError) {
    const TempFolder folder;
    EXPECT_EQ(GuessNetFormat((folder.path() / "missing.ipc").c_str(), true), CAM_FILE::NetError);
    EXPECT_EQ(GuessNetFormat(folder.path().c_str(), true), CAM_FILE::NetError);
    EXPECT_EQ(GuessNetFormat(nullptr, true), CAM_FILE::NetError);
}

}  // namespace
}  // namespace kestrovane
