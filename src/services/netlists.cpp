#include "services/netlists.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input_stream.h"
#include "platform/native_path.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// An IPC-D-356 file states its header and its first test points within this many lines.
constexpr std::uint64_t IpcHeadLines = 500;
// A PADS netlist lists its parts before its nets: its first net is looked for this far.
constexpr std::uint64_t PadsHeadBytes = std::uint64_t{1} << 20;
// Columns beyond this are never examined; a longer line is cut.
constexpr std::size_t LineKept = 256;
// UTF-8's byte-order mark.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The lines of a text file, one at a time: LF ends a line, a CR before it is dropped.
class LineReader {
  public:
    explicit LineReader(InputStream& stream) : stream_(stream) {}

    // The next line; false at the end of the file. The byte-order mark that some tools write
    // before the first line is not part of it.
    bool Next(std::string& line) {
        const bool first = stream_.Position() == 0;
        line.clear();
        int byte = stream_.Get();
        if (byte < 0)
            return false;
        for (; byte >= 0 && byte != '\n'; byte = stream_.Get()) {
            if (line.size() < LineKept)
                line += static_cast<char>(byte);
            // The rest of the line as it stands in the buffer, up to its LF: a file without line
            // ends is one line of many megabytes.
            const std::string_view buffered = stream_.Buffered();
            const std::size_t end = std::min(buffered.find('\n'), buffered.size());
            if (line.size() < LineKept)
                line.append(buffered.substr(0, std::min(end, LineKept - line.size())));
            stream_.Skip(end);
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first && line.starts_with(ByteOrderMark))
            line.erase(0, ByteOrderMark.size());
        return true;
    }
    std::uint64_t Position() const { return stream_.Position(); }

  private:
    InputStream& stream_;
};

// ---- IPC-D-356 ----

enum class IpcLine { Blank, Comment, Parameter, TestPoint, Record, Foreign };

// The most characters that a coordinate field of a test point takes: a sign and nine digits.
constexpr std::size_t IpcCoordinateWidth = 10;

// The length of the coordinate field at the start of `text`: a sign or blanks, then digits,
// zero-padded or right-aligned in blanks ("  14900", "-014900", "  -1450", "+027081"). Most tools
// write six digits; some write fewer or more, so the field ends where its digits end. 0 when no
// coordinate stands there.
std::size_t IpcCoordinateLength(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == ' ')
        ++n;
    if (n < text.size() && (text[n] == '+' || text[n] == '-'))
        ++n;
    while (n < text.size() && text[n] == ' ')
        ++n;
    const std::size_t digits = n;
    while (n < text.size() && IsAsciiDigit(text[n]))
        ++n;
    return n > digits && n <= IpcCoordinateWidth ? n : 0;
}

// A test point puts the X of its coordinates at column 42, and its Y straight after the X field.
bool HasIpcCoordinates(std::string_view line) {
    constexpr std::size_t XColumn = 41;
    if (line.size() <= XColumn || line[XColumn] != 'X')
        return false;
    const std::string_view rest = line.substr(XColumn + 1);
    const std::size_t x = IpcCoordinateLength(rest);
    return x > 0 && x < rest.size() && rest[x] == 'Y' && IpcCoordinateLength(rest.substr(x + 1)) > 0;
}

IpcLine ClassifyIpcLine(std::string_view line) {
    line = TrimRight(line);
    if (line.empty())
        return IpcLine::Blank;
    if (line[0] == 'C' && (line.size() == 1 || line[1] == ' '))
        return IpcLine::Comment;
    if (line[0] == 'P' && (line.size() == 1 || line[1] == ' '))
        return IpcLine::Parameter;
    if (line.size() < 3 || !IsAsciiDigit(line[0]) || !IsAsciiDigit(line[1]) || !IsAsciiDigit(line[2]))
        return IpcLine::Foreign;
    const std::string_view code = line.substr(0, 3);
    if ((code == "317" || code == "327" || code == "367") && HasIpcCoordinates(line))
        return IpcLine::TestPoint;
    return IpcLine::Record;
}

// The parameters that open the header of every IPC-D-356 file ("P  JOB", "P  CODE 00",
// "P  UNITS CUST 0", "P  VER IPC-D-356A").
bool IsIpcHeaderParameter(std::string_view line) {
    const std::string_view name = TrimLeft(line.substr(1));
    return name.starts_with("JOB") || name.starts_with("CODE") || name.starts_with("UNITS") ||
           name.starts_with("VER");
}

// Before the header names the format only the head of the file is read. Once it has, the file is
// read on to its first test point: a board tool may describe its layer stack and every padstack
// in comments, hundreds of lines, before the first record.
bool IsIpcD356(LineReader& reader, bool requireRecords) {
    std::string line;
    bool header = false;
    for (std::uint64_t n = 0; (n < IpcHeadLines || (header && requireRecords)) && reader.Next(line); ++n) {
        switch (ClassifyIpcLine(line)) {
            case IpcLine::Foreign:
                return false;
            case IpcLine::TestPoint:
                return true;
            case IpcLine::Parameter:
                header = header || IsIpcHeaderParameter(line);
                break;
            default:
                break;
        }
    }
    return !requireRecords && header;
}

// ---- PADS ----

bool IsPadsHeader(std::string_view line) {
    return line.starts_with("*PADS") || line.starts_with("!PADS-");
}

bool IsPadsNetlist(LineReader& reader, bool requireRecords) {
    std::string line;
    do {
        if (reader.Position() >= PadsHeadBytes || !reader.Next(line))
            return false;
    } while (TrimString(line).empty());
    if (!IsPadsHeader(TrimString(line)))
        return false;
    if (!requireRecords)
        return true;
    while (reader.Position() < PadsHeadBytes && reader.Next(line)) {
        if (std::string_view(SkipBlanks(line.c_str())).starts_with("*SIGNAL*"))
            return true;
    }
    return false;
}

}  // namespace

CAM_FILE::TYPE GuessNetFormat(const char* path, bool requireRecords) {
    if (path == nullptr)
        return CAM_FILE::NetError;
    try {
        const std::unique_ptr<InputStream> stream = InputStream::Open(NativePath(path));
        if (!stream)
            return CAM_FILE::NetError;
        LineReader reader(*stream);
        if (IsIpcD356(reader, requireRecords))
            return CAM_FILE::IpcD356;
        stream->Rewind();
        if (IsPadsNetlist(reader, requireRecords))
            return CAM_FILE::PadsNetlist;
        return stream->Failed() ? CAM_FILE::NetError : CAM_FILE::NetUnknown;
    } catch (...) {
        return CAM_FILE::NetError;
    }
}

}  // namespace kestrovane
