#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace kestrovane {

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& path, Mode mode, Disposition disposition,
                                             std::size_t bufferSize) {
    const std::string native = NativePath(path);
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    switch (disposition) {
        case Disposition::Truncate:
            flags |= O_TRUNC;
            break;
        case Disposition::Append:
            flags |= O_APPEND;
            break;
        case Disposition::CreateNew:
            flags |= O_EXCL;
            break;
    }
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, disposition == Disposition::Append ? "ab" : "wb");
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    std::setvbuf(file, nullptr, _IOFBF, bufferSize);
    struct stat info {};
    const std::uint64_t start = disposition == Disposition::Append && ::fstat(fd, &info) == 0
                                    ? static_cast<std::uint64_t>(info.st_size)
                                    : 0;
    return std::unique_ptr<OutputFile>(new OutputFile(file, path, mode, start));
}

OutputFile::OutputFile(std::FILE* file, std::string path, Mode mode, std::uint64_t startBytes)
    : file_(file), path_(std::move(path)), mode_(mode), bytes_(startBytes) {}

OutputFile::~OutputFile() {
    Close();
}

void OutputFile::Put(char c) {
    if (file_ == nullptr)
        return;
    if (c == '\n' && mode_ == Mode::Text) {
        if (std::fputc('\r', file_) == EOF)
            failed_ = true;
        ++bytes_;
    }
    if (std::fputc(c, file_) == EOF)
        failed_ = true;
    ++bytes_;
}

void OutputFile::Write(std::string_view text) {
    if (file_ == nullptr)
        return;
    if (mode_ == Mode::Binary) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            failed_ = true;
        bytes_ += text.size();
        return;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
        const std::size_t n = stop - start;
        if (n > 0 && std::fwrite(text.data() + start, 1, n, file_) != n)
            failed_ = true;
        bytes_ += n;
        if (lf == std::string_view::npos)
            break;
        if (std::fwrite("\r\n", 1, 2, file_) != 2)
            failed_ = true;
        bytes_ += 2;
        start = lf + 1;
    }
}

bool OutputFile::Flush() {
    if (file_ != nullptr && std::fflush(file_) != 0)
        failed_ = true;
    return !failed_;
}

bool OutputFile::Close() {
    if (file_ == nullptr)
        return !failed_;
    if (std::fflush(file_) != 0)
        failed_ = true;
    if (std::ferror(file_) != 0)
        failed_ = true;
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace kestrovane
