#include "fuzz_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "write_guard.h"

namespace kestrovane::fuzzing {

namespace fs = std::filesystem;

namespace {

struct Folders {
    // The current directory of the process between inputs (libFuzzer's corpus paths are relative
    // to it).
    std::string start;
    std::string root;
    std::string work;
    std::string tmp;
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

void RemoveRoot() {
    kv_write_guard_arm(0);
    std::error_code ignored;
    fs::remove_all(TheFolders().root, ignored);
}

void EmptyFolder(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        fs::remove_all(it->path(), error);
}

// The folder that a libFuzzer option names for the inputs it keeps (a crash, a leak, a timeout):
// those are written while an input runs, so the guard lets them through, and a relative one is
// made absolute, since the current directory is work/ then. Without such an option libFuzzer would
// write them into the current directory, so the directory it started in is named for it.
// libFuzzer reads its options after LLVMFuzzerInitialize, from the arguments as they are left.
void AllowArtifactFolders(int& argc, char**& argv, const std::string& startFolder) {
    static std::vector<std::string> texts(argv, argv + argc);
    bool given = false;
    for (std::string& arg : texts) {
        for (const std::string option : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (!arg.starts_with(option))
                continue;
            given = true;
            std::string value = arg.substr(option.size());
            if (!value.starts_with('/'))
                value = startFolder + "/" + value;
            arg = option + value;
            const fs::path folder = value.ends_with('/') ? fs::path(value) : fs::path(value).parent_path();
            kv_write_guard_allow(folder.c_str());
        }
    }
    if (!given) {
        texts.insert(texts.begin() + (texts.empty() ? 0 : 1), "-artifact_prefix=" + startFolder + "/");
        kv_write_guard_allow(startFolder.c_str());
    }
    static std::vector<char*> arguments;
    for (std::string& text : texts)
        arguments.push_back(text.data());
    arguments.push_back(nullptr);
    argc = static_cast<int>(texts.size());
    argv = arguments.data();
}

}  // namespace

void SetUpFuzzTarget(const char* name, int& argc, char**& argv) {
    Folders& folders = TheFolders();
    folders.start = fs::current_path().string();
    AllowArtifactFolders(argc, argv, folders.start);
    std::string pattern =
        (fs::temp_directory_path() / (std::string("kestrovane-fuzz-") + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make the fuzz folder in " + fs::temp_directory_path().string());
    folders.root = fs::canonical(pattern).string();
    folders.work = folders.root + "/work";
    folders.tmp = folders.root + "/tmp";
    const std::string config = folders.root + "/config";
    for (const std::string& folder : {folders.work, folders.tmp, config})
        fs::create_directories(folder);
    std::atexit(RemoveRoot);
    kv_write_guard_allow(folders.root.c_str());

    setenv("TMPDIR", folders.tmp.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

const std::string& WorkFolder() {
    return TheFolders().work;
}

std::string WriteInput(std::string_view name, std::string_view bytes) {
    const fs::path file = fs::path(TheFolders().work) / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
    return WriteInput(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

InputScope::InputScope() {
    fs::current_path(TheFolders().work);
    kv_write_guard_arm(1);
}

InputScope::~InputScope() {
    kv_write_guard_arm(0);
    const Folders& folders = TheFolders();
    EmptyFolder(folders.work);
    EmptyFolder(folders.tmp);
    std::error_code ignored;
    fs::current_path(folders.start, ignored);
}

}  // namespace kestrovane::fuzzing
