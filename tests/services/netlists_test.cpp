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
