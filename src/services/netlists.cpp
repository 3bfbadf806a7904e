#include "services/netlists.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input_stream.h"
#include "platform/native_path.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// An IPC-D-356 file states its header and its first test points within this many lines.
constexpr int IpcHeadLines = 500;
// A PADS netlist lists its parts before its nets: its first net is looked for this far.
constexpr std::uint64_t PadsHeadBytes = std::uint64_t{1} << 20;
// Columns beyond this are never examined; a longer line is cut.
constexpr std::size_t LineKept = 256;

// The lines of a text file, one at a time: LF ends a line, a CR before it is dropped.
class LineReader {
  public:
    explicit LineReader(InputStream& stream) : stream_(stream) {}

    bool Next(std::string& line) {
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
        return true;
    }
    std::uint64_t Position() const { return stream_.Position(); }

  private:
    InputStream& stream_;
};

// ---- IPC-D-356 ----

enum class IpcLine { Blank, Comment, Parameter, TestPoint, Record, Foreign };

// A coordinate field of a test point: a sign or blank, then six digits, zero-padded or
// right-aligned in blanks ("  14900", "-014900", "  -1450").
bool IsIpcCoordinate(std::string_view field) {
    bool sign = false;
    bool digit = false;
    for (const char c : field) {
        if (IsAsciiDigit(c)) {
            digit = true;
        } else if ((c == '+' || c == '-') && !sign && !digit) {
            sign = true;
        } else if (digit || c != ' ') {
            // Nothing follows the digits; blanks and one sign stand before them.
            return false;
        }
    }
    return digit;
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
    if ((code == "317" || code == "327" || code == "367") && line.size() >= 57 && line[41] == 'X' &&
        IsIpcCoordinate(line.substr(42, 7)) && line[49] == 'Y' && IsIpcCoordinate(line.substr(50, 7)))
        return IpcLine::TestPoint;
    return IpcLine::Record;
}

// The parameters that open the header of every IPC-D-356 file.
bool IsIpcHeaderParameter(std::string_view line) {
    return line.starts_with("P  JOB") || line.starts_with("P  UNITS") || line.starts_with("P  VER");
}

bool IsIpcD356(LineReader& reader, bool requireRecords) {
    std::string line;
    bool header = false;
    for (int n = 0; n < IpcHeadLines && reader.Next(line); ++n) {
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
