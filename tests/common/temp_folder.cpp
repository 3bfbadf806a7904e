/*
 * Keeps a uniquely named folder under the system's temporary directory for as long as the object
 * lives; text goes in and out through binary streams, so CRs and LFs come back exactly as written.
 */
#include "common/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace kestrovane::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrovane-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so path_ is taken from `pattern` only
    // after the call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a test folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view content) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

std::string TempFolder::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Crlf(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

}  // namespace kestrovane::testing
