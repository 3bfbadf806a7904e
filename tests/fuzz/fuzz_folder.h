#pragma once

// What every fuzz target shares: a folder of its own, and a guard on writes.
//
// A target calls SetUpFuzzTarget once, from LLVMFuzzerInitialize. It gets a new folder in the
// system's temporary directory, removed again at exit, which holds
//
//     work/     the current directory while an input runs, where it is written as a file
//     tmp/      TMPDIR, and so the program temp folder of the library
//     config/   XDG_CONFIG_HOME, the settings store of its own
//
// and runs with no display: DISPLAY and WAYLAND_DISPLAY are unset and Qt is told the offscreen
// platform, so every window is cancelled and every question answered No.
//
// While an InputScope lives (one per input), every call that creates, changes or removes a file
// or a folder, from our code or from the system's libraries, must name a place inside that folder
// (or a device below /dev, or the folder where libFuzzer keeps the inputs that fail). Any other
// ends the process with a report, and libFuzzer keeps the input that did it. When the scope ends,
// work/ and tmp/ are emptied, so that no input sees what an earlier one left, and the current
// directory is put back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrovane::fuzzing {

// Makes the target's folder and environment; `name` goes into the folder's name. `argc` and
// `argv` are libFuzzer's: the folder that its options name for the inputs it keeps may be written
// while an input runs; without one, the current directory is named for it (an option is added).
void SetUpFuzzTarget(const char* name, int& argc, char**& argv);

// work/, the current directory while an input runs.
const std::string& WorkFolder();

// Writes the bytes as a file `name` (a path relative to work/, folders made as needed) and
// returns its absolute path.
std::string WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size);
std::string WriteInput(std::string_view name, std::string_view bytes);

// One input: the current directory is work/ and the write guard is armed for its lifetime;
// afterwards work/ and tmp/ are emptied and the current directory is put back.
class InputScope {
  public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

}  // namespace kestrovane::fuzzing
