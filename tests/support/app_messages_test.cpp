#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/app.h"
#include "support/messages.h"

namespace kestrovane {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(KestrovaneApp, StartsInteractiveWithEmptyListsAndTheCompanyKey) {
    CKestrovaneApp app;
    EXPECT_EQ(app.VerboseMode, KSV_INTERACTIVE);
    EXPECT_FALSE(app.IsQuiet());
    EXPECT_EQ(app.m_pProgressDlg, nullptr);
    EXPECT_EQ(app.m_params, "");
    EXPECT_EQ(app.m_result, "");
    EXPECT_EQ(app.RegistryKey(), "");
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(app.RegistryKey(), "Quandrivel");
    app.PumpProgress();  // without windows there is nothing to handle
}

TEST(Messages, QuietModeFormatsAndShowsNothing) {
    CKestrovaneApp app;
    app.VerboseMode = KSV_QUIET;
    CaptureStderr();
    // A format that cannot be filled shows that nothing is formatted: formatting it would throw.
    EXPECT_NO_THROW(ShowMessageUnlessQuiet(app, "%s: %s", "one argument"));
    ShowErrorUnlessQuiet(app, "File does not exist:\nA.LST");
    EXPECT_EQ(GetCapturedStderr(), "");
    app.VerboseMode = KSV_INTERACTIVE;
    EXPECT_THROW(ShowMessageUnlessQuiet(app, "%s: %s", "one argument"), fmt::format_error);
}

TEST(Messages, EveryOtherModeShowsThem) {
    // Without a display "shown" means printed on standard error.
    for (const std::uint32_t mode : {0u, 2u, 0xFFFFFFFFu}) {
        CKestrovaneApp app;
        app.VerboseMode = mode;
        CaptureStderr();
        ShowMessageUnlessQuiet(app, "Not familiar with format of %s (%d).", "C:\\DATA\\100%d.LST", 7);
        ShowErrorUnlessQuiet(app, "Unable to unzip file:\nboard%s.zip");
        EXPECT_EQ(
            GetCapturedStderr(),
            "Not familiar with format of C:\\DATA\\100%d.LST (7).\nUnable to unzip file:\nboard%s.zip\n")
            << mode;
    }
}

}  // namespace
}  // namespace kestrovane
