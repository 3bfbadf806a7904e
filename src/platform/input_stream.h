#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Which file a stream reads, and as it was when the stream opened it: two streams with the same
// identity read the same bytes.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file read byte by byte through one large buffer. A read error is kept apart from the end of
// the file, so that a reader can report it.
class InputStream {
  public:
    // Opens `path` for reading; nullptr when it cannot be opened or is no regular file (a folder,
    // a device, a pipe).
    static std::unique_ptr<InputStream> Open(const std::string& path, std::size_t bufferSize = 65536);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // The next byte (0 to 255), or -1 at the end of the file or on a read error.
    int Get() { return next_ < end_ ? static_cast<unsigned char>(buffer_[next_++]) : Fill(); }
    // Pushes one byte back; the next Get returns it.
    void Unget(int byte);
    // The bytes that Get would return next without reading the file, for a reader that scans
    // many bytes at once; empty when none are buffered (Get then reads on). Valid until the next
    // call of any other member.
    std::string_view Buffered() const {
        return pushedBack_ >= 0 ? std::string_view() : std::string_view(buffer_.data() + next_, end_ - next_);
    }
    // Consumes n bytes of Buffered() (at most its size), as n calls of Get would.
    void Skip(std::size_t n) { next_ += n < end_ - next_ ? n : end_ - next_; }
    // Back to the first byte; clears the end and the error.
    void Rewind();
    // On to the byte at `offset`, as far as Get would have taken it; clears the end and the error
    // unless the offset lies in the buffer. For a reader that knows where a read of its own ended.
    void SeekTo(std::uint64_t offset);
    // A byte pushed back before the buffer's first byte waits for the next Get.
    bool HasPushedBack() const { return pushedBack_ >= 0; }
    const FileIdentity& Identity() const { return identity_; }

    bool Failed() const { return failed_; }
    bool AtEnd() const { return atEnd_ && next_ >= end_ && pushedBack_ < 0; }
    // Offset of the next byte from the start of the file.
    std::uint64_t Position() const { return bufferStart_ + next_; }
    // The whole size of the file in bytes.
    std::uint64_t Size() const;
    const std::string& Path() const { return path_; }

  private:
    InputStream(std::FILE* file, std::string path, std::size_t bufferSize, const FileIdentity& identity);
    int Fill();

    std::FILE* file_;
    std::string path_;
    FileIdentity identity_;
    std::vector<char> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bufferStart_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    int pushedBack_ = -1;
};

}  // namespace kestrovane
