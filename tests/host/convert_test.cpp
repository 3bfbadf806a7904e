// `kestrovane convert`, run as a user runs it: a child process without a display, with a
// temporary folder and a settings store of its own.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "host_run.h"

namespace kestrovane::testing {
namespace {

namespace fs = std::filesystem;

// The child could not be set up as the test asks (no privileges for it here).
constexpr int kCannotSetUp = 77;
constexpr uid_t kNobody = 65534;

// What "Ap Source 7" gives for the sample list, the one that the README converts.
constexpr const char* kSampleEnvironment =
    "[<4\r\nin.pho\r\n2 4 11\r\n"
    "10 0 0.01 0\r\n11 0 0.025 0\r\n12 1 0.06 0\r\n13 2 0.08 0.04\r\n14 3 0.1 0.05\r\n"
    "15 5 0.07 0.008 0.056 4 45\r\n16 6 0.25 6\r\n17 8 0.05 0\r\n"
    "0\r\n1 1 1 CTRL24.TOP 0 1\r\n2 2 1 CTRL24.BOT 0 2\r\n3 3 1 CTRL24.SMT 0 3\r\n"
    "0\r\n18688 20736 20224\r\n1.0 1.0 0.0005\r\n0 0\r\n]\r\n";

struct ChildSetup {
    fs::path folder;            // the working directory
    bool unprivileged = false;  // run as "nobody" (permissions hold only for such a user)
    // Runs in the child before the host starts; false: the child cannot be set up.
    std::function<bool()> prepare;
};

// Makes the folder and its parents up to the test program's own folder passable for any user.
void LetEveryonePass(const fs::path& folder, const fs::path& top) {
    for (fs::path p = folder;; p = p.parent_path()) {
        fs::permissions(p, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
        if (p == top || p == p.parent_path())
            break;
    }
}

class ConvertCommandTest : public ::testing::Test {
  protected:
    ConvertCommandTest() {
        // The child's temporary folder and settings, which any user may write.
        for (const fs::path& p : {ChildTemp(false), ChildTemp(true), ChildConfig()}) {
            fs::create_directories(p);
            fs::permissions(p, fs::perms::all);
        }
        LetEveryonePass(home_.path(), fs::temp_directory_path().parent_path());
    }

    // The private temporary folder of the library must belong to the user who runs it.
    fs::path ChildTemp(bool unprivileged) const {
        return home_.path() / (unprivileged ? "tmp-nobody" : "tmp");
    }
    fs::path ChildConfig() const { return home_.path() / "config"; }
    // The list folder, in which the environment file is written.
    fs::path Lists() const {
        const fs::path p = home_.path() / "lists";
        fs::create_directories(p);
        return p;
    }
    fs::path CopySample() const {
        const fs::path list = Lists() / "ap-source-7.lst";
        fs::copy_file(fs::path(KESTROVANE_SAMPLES) / "ap-source-7.lst", list,
                      fs::copy_options::overwrite_existing);
        return list;
    }
    // Error files that the library left in its private temporary folder.
    std::vector<std::string> ErrorFilesLeft() const {
        std::vector<std::string> left;
        for (const bool unprivileged : {false, true}) {
            std::error_code error;
            // The user's own folder: "Quandrivel-" and the number of the user who ran the host.
            for (const auto& folder : fs::directory_iterator(ChildTemp(unprivileged), error)) {
                if (!folder.path().filename().string().starts_with("Quandrivel"))
                    continue;
                for (const auto& entry : fs::directory_iterator(folder.path(), error))
                    left.push_back(entry.path().filename().string());
            }
        }
        return left;
    }

    HostRun RunHost(const std::vector<std::string>& args, const ChildSetup& setup = {}) const {
        const fs::path outFile = home_.path() / "stdout.txt";
        const fs::path errFile = home_.path() / "stderr.txt";
        const fs::path folder = setup.folder.empty() ? Lists() : setup.folder;
        std::vector<std::string> arguments = {KESTROVANE_HOST};
        arguments.insert(arguments.end(), args.begin(), args.end());
        std::vector<std::string> environment = {
            "PATH=/usr/bin:/bin",
            "HOME=" + ChildConfig().string(),
            "TMPDIR=" + ChildTemp(setup.unprivileged).string(),
            "XDG_CONFIG_HOME=" + ChildConfig().string(),
        };
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(kCannotSetUp);
            if (setup.prepare && !setup.prepare())
                _exit(kCannotSetUp);
            if (chdir(folder.c_str()) != 0)
                _exit(kCannotSetUp);
            if (setup.unprivileged && geteuid() == 0) {
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(kCannotSetUp);
            }
            std::vector<char*> argv;
            for (std::string& a : arguments)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (std::string& e : environment)
                envp.push_back(e.data());
            envp.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
            _exit(errno == EACCES ? kCannotSetUp : 127);
        }
        HostRun run;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        run.out = TempFolder::Read(outFile);
        run.err = TempFolder::Read(errFile);
        return run;
    }

    TempFolder home_;
};

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST_F(ConvertCommandTest, ConvertsTheSampleWithoutADisplayAndWithoutAQuestion) {
    const fs::path list = CopySample();
    const HostRun run = RunHost({"convert", "ap-source-7.lst", "--type", "Ap Source 7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string result = "FileName=" + list.string() + ", FileType=Ap Source 7";
    EXPECT_EQ(run.out, (Lists() / "__wtmp__.env").string() + "\n" + result + "\n");
    EXPECT_EQ(TempFolder::Read(Lists() / "__wtmp__.env"), kSampleEnvironment);
    // No dialog and no question: the summary is all that it has to tell.
    EXPECT_EQ(run.err,
              "Shapes: 8 recognized, 0 unrecognized.\n\nPlease review the D Code table to verify\n"
              "all apertures were converted accurately.\n");
    EXPECT_TRUE(ErrorFilesLeft().empty());

    // The result list, passed back, repeats the import.
    fs::remove(Lists() / "__wtmp__.env");
    for (const bool quiet : {false, true}) {
        std::vector<std::string> args = {"convert", "--params", result};
        if (quiet)
            args.emplace_back("--quiet");
        const HostRun again = RunHost(args);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, run.out);
        EXPECT_FALSE(Contains(again.err, "Kestrovane:")) << again.err;
        EXPECT_EQ(TempFolder::Read(Lists() / "__wtmp__.env"), kSampleEnvironment);
    }

    // Given beside the result list, the list and the type replace the ones it names.
    const HostRun beside =
        RunHost({"convert", "ap-source-7.lst", "--type", "Ap Source 7", "--params", result});
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.out, run.out);
}

TEST_F(ConvertCommandTest, WithoutArgumentsItOpensTheImportDialog) {
    const HostRun run = RunHost({"convert"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        Contains(run.err, "dialog \"Import Aperture Files\": cancelled; the parameter \"FileN\" answers it"))
        << run.err;
    EXPECT_TRUE(Contains(run.err, "kestrovane convert: cancelled: no aperture list was chosen")) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST_F(ConvertCommandTest, UnitsThatTheListDoesNotStateComeFromUnits) {
    std::ofstream(Lists() / "thou.lst")
        << "Aperture Table - Dimensions in thou\nD10 ROUND 10\nD11 SQUARE 60\n";
    // Without a display the units question is cancelled and says which parameter answers it; the
    // sizes then stand as they are.
    HostRun run = RunHost({"convert", "thou.lst", "--type", "Ap Source 7"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "the parameter \"Units\" answers it")) << run.err;
    EXPECT_TRUE(Contains(TempFolder::Read(Lists() / "__wtmp__.env"), "\r\n10 0 10 0\r\n11 1 60 0\r\n"));

    run = RunHost({"convert", "thou.lst", "--type", "Ap Source 7", "--units", "mils"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Contains(run.err, "Units")) << run.err;
    EXPECT_TRUE(Contains(run.out, "Units=mils"));
    EXPECT_TRUE(Contains(TempFolder::Read(Lists() / "__wtmp__.env"), "\r\n10 0 0.01 0\r\n11 1 0.06 0\r\n"));
}

TEST_F(ConvertCommandTest, AListThatCannotBeConvertedSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> make;  // makes "list.apr" in the folder
        bool unprivileged;
        bool fullDisk;
        const char* why;
    };
    const auto write = [](const char* content, std::size_t size) {
        return [content, size](const fs::path& folder) {
            std::ofstream(folder / "list.apr", std::ios::binary)
                .write(content, static_cast<std::streamsize>(size));
        };
    };
    const std::string sample = TempFolder::Read(fs::path(KESTROVANE_SAMPLES) / "ap-source-7.lst");
    const auto writeSample = [sample](const fs::path& folder) {
        std::ofstream(folder / "list.apr") << sample;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, false, false, "list.apr: no such file"},
        // Neither the library nor the host waits for a writer of a pipe.
        {"pipe", [](const fs::path& folder) { ::mkfifo((folder / "list.apr").c_str(), 0600); }, false, false,
         "list.apr is no regular file"},
        {"empty", write("", 0), false, false, "list.apr is empty"},
        {"binary", write("D10 \0\x01\x02\xff\xfe ROUND\x1a\x00", 16), false, false,
         "list.apr is not a text file"},
        {"unreadable",
         [writeSample](const fs::path& folder) {
             writeSample(folder);
             fs::permissions(folder / "list.apr", fs::perms::none);
         },
         true, false, "list.apr cannot be read"},
        {"read-only folder",
         [writeSample](const fs::path& folder) {
             writeSample(folder);
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         },
         true, false, "is read-only: the environment file cannot be written there"},
        {"full disk", writeSample, false, true, "is full: the environment file cannot be written"},
    };
    int index = 0;
    std::string notSetUp;
    for (const Case& test : cases) {
        for (const bool quiet : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (quiet ? " --quiet" : ""));
            const fs::path folder = home_.path() / ("case" + std::to_string(index++));
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::all);
            ChildSetup setup;
            setup.folder = folder;
            setup.unprivileged = test.unprivileged;
            if (test.fullDisk) {
                // A small file system of its own, in a mount namespace that ends with the child,
                // filled up once the list is on it.
                setup.prepare = [folder, &test] {
                    if (unshare(CLONE_NEWNS) != 0 ||
                        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
                        return false;
                    test.make(folder);
                    const int fill = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
                    static const char block[4096] = {};
                    while (fill >= 0 && ::write(fill, block, sizeof block) > 0) {
                    }
                    return fill >= 0;
                };
            } else {
                test.make(folder);
            }
            std::vector<std::string> args = {"convert", "list.apr", "--type", "Ap Source 7"};
            if (quiet)
                args.emplace_back("--quiet");
            const HostRun run = RunHost(args, setup);
            fs::permissions(folder, fs::perms::all);
            if (run.status == kCannotSetUp) {
                notSetUp += std::string(" ") + test.name + (quiet ? " --quiet" : "");
                continue;
            }
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_TRUE(run.out.empty()) << run.out;
            EXPECT_TRUE(Contains(run.err, "kestrovane convert: ")) << run.err;
            EXPECT_TRUE(Contains(run.err, test.why)) << run.err;
            EXPECT_TRUE(ErrorFilesLeft().empty());
        }
    }
    if (!notSetUp.empty())
        GTEST_SKIP() << "this machine does not let the test set the child up for:" << notSetUp;
}

// A conversion that could not start, or that a dialog or question stopped, is not blamed on the
// list: the host names the cause that the library gave back.
TEST_F(ConvertCommandTest, ACauseOutsideTheListIsNamed) {
    const std::string eagle = "D10    round      0.0500inch\r\nD11    square     1.2mm\r\n";
    std::string manyErrors = eagle;
    for (int n = 0; n < 210; ++n)
        manyErrors += "D3     round      0.0500inch\r\n";
    struct Case {
        const char* name;
        std::string list;
        const char* why;
    };
    const Case cases[] = {
        {"D05", eagle + "D05    round      0.0100inch\r\n",
         "kestrovane convert: the conversion stopped: the dialog \"D04 - D09\" was cancelled (the parameter "
         "\"AllowDCodes4Thru9\" answers it)\n"},
        {"200 errors", manyErrors,
         "kestrovane convert: the conversion stopped: the answer to \"More than 200 errors found. "
         "Continue?\" "
         "was No\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::ofstream(Lists() / "board.whl", std::ios::binary) << test.list;
        const HostRun run =
            RunHost({"convert", "board.whl", "--type", "Eagle", "--units", "inches", "--quiet"});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.ends_with(test.why)) << run.err;
        EXPECT_FALSE(Contains(run.err, "no aperture list of that type")) << run.err;
    }

    // The user's temp folder may be entered by others: no error file, so no conversion.
    const fs::path temp = ChildTemp(false) / ("Quandrivel-" + std::to_string(::geteuid()));
    fs::create_directories(temp);
    fs::permissions(temp, fs::perms::all);
    std::ofstream(Lists() / "board.whl", std::ios::binary) << eagle;
    const HostRun run = RunHost({"convert", "board.whl", "--type", "Eagle", "--units", "inches", "--quiet"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        Contains(run.err, "kestrovane convert: the conversion could not start: no error file can be written"))
        << run.err;
    EXPECT_FALSE(Contains(run.err, "no aperture list of that type")) << run.err;
}

TEST_F(ConvertCommandTest, ItHasHelpAndRefusesBadUsage) {
    const HostRun help = RunHost({"convert", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"LIST", "--type", "--units", "--params", "--quiet"})
        EXPECT_TRUE(Contains(help.out, option)) << option;
    EXPECT_EQ(RunHost({"convert", "--colour", "red"}).status, 2);
    EXPECT_EQ(RunHost({"convert", "a.lst", "b.lst"}).status, 2);
}

}  // namespace
}  // namespace kestrovane::testing
