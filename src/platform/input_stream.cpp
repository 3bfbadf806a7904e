/*
 * Reads a regular file in blocks through one buffer that Get empties and Fill loads again.
 * bufferStart_ is the file offset of buffer_[0], and bufferStart_ + end_ is where the next fread
 * goes on. Unget, Rewind and SeekTo work on these same indices and on the end, error and push-back
 * state.
 */
#include "platform/input_stream.h"

#include <sys/stat.h>

#include "platform/native_path.h"

namespace kestrovane {

std::unique_ptr<InputStream> InputStream::Open(const std::string& path, std::size_t bufferSize) {
    const std::string native = NativePath(path);
    struct stat info {};
    // Only a regular file is read: opening a pipe waits for a writer, and a device may never end.
    if (::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    // The file as opened, not as the path named it a moment before.
    if (::fstat(fileno(file), &info) != 0)
        info = {};
    const FileIdentity identity{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::uint64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return std::unique_ptr<InputStream>(new InputStream(file, path, bufferSize, identity));
}

// Takes over `file`, which the destructor closes. With a buffer of 0 bytes fread would return 0
// and Fill would take that for the end of the file, hence the minimum of 16.
InputStream::InputStream(std::FILE* file, std::string path, std::size_t bufferSize,
                         const FileIdentity& identity)
    : file_(file), path_(std::move(path)), identity_(identity), buffer_(bufferSize < 16 ? 16 : bufferSize) {}

InputStream::~InputStream() {
    std::fclose(file_);
}

int InputStream::Fill() {
    if (pushedBack_ >= 0) {
        const int byte = pushedBack_;
        pushedBack_ = -1;
        return byte;
    }
    if (atEnd_ || failed_)
        return -1;
    // With 16 buffer bytes and a 20-byte file, bufferStart_ goes 0, 16, 20 and end_ 16, 4, 0; the
    // third call sets atEnd_.
    bufferStart_ += end_;
    next_ = end_ = 0;
    const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (got == 0) {
        if (std::ferror(file_) != 0) {
            failed_ = true;
        } else {
            atEnd_ = true;
        }
        return -1;
    }
    end_ = got;
    // Without the cast a byte of 0xFF could come out as -1 and pass for the end.
    return static_cast<unsigned char>(buffer_[next_++]);
}

void InputStream::Unget(int byte) {
    if (byte < 0)
        return;
    if (next_ > 0) {
        buffer_[--next_] = static_cast<char>(byte);
    } else {
        pushedBack_ = byte;
    }
}

void InputStream::Rewind() {
    std::rewind(file_);
    bufferStart_ = 0;
    next_ = end_ = 0;
    atEnd_ = failed_ = false;
    pushedBack_ = -1;
}

void InputStream::SeekTo(std::uint64_t offset) {
    pushedBack_ = -1;
    // An offset just past the buffered bytes counts as inside: with bufferStart_ 100 and end_ 50,
    // offset 150 sets next_ to 50 and the next Get refills from there.
    if (offset >= bufferStart_ && offset - bufferStart_ <= end_) {
        next_ = static_cast<std::size_t>(offset - bufferStart_);
        return;
    }
    if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
        failed_ = true;
        return;
    }
    bufferStart_ = offset;
    next_ = end_ = 0;
    atEnd_ = failed_ = false;
}

// Asks the open file anew, so it can differ from Identity().size when the file has grown since; 0
// also stands for a failed query.
std::uint64_t InputStream::Size() const {
    struct stat info {};
    if (::fstat(fileno(file_), &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace kestrovane
