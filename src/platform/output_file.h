#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kestrovane {

// A file written through one large buffer. In text mode every '\n' is written as CR LF, as the
// host's files expect. Every write is checked; Failed() tells whether any of them went wrong.
class OutputFile {
  public:
    enum class Mode { Text, Binary };
    enum class Disposition { Truncate, Append, CreateNew };

    // nullptr when the file cannot be opened (CreateNew: also when it exists).
    static std::unique_ptr<OutputFile> Open(const std::string& path, Mode mode = Mode::Text,
                                            Disposition disposition = Disposition::Truncate,
                                            std::size_t bufferSize = 65536);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view text);
    void Put(char c);
    // Writes what is buffered; false when the stream has failed.
    bool Flush();
    // Flushes and closes; false when any write or the close failed. Called by the destructor too.
    bool Close();

    bool Failed() const { return failed_; }
    // Bytes in the file as written (each CR LF counts two).
    std::uint64_t BytesWritten() const { return bytes_; }
    const std::string& Path() const { return path_; }

  private:
    OutputFile(std::FILE* file, std::string path, Mode mode, std::uint64_t startBytes);

    std::FILE* file_;
    std::string path_;
    Mode mode_;
    std::uint64_t bytes_;
    bool failed_ = false;
};

}  // namespace kestrovane
