/*
 * Loads an aperture file into a vector of lines and works out tab widths for the fixed-columns
 * view. LoadSampleLines reads byte by byte and passes the text before a line end to AddLinePieces,
 * which cuts it at lone CRs, stores the pieces and raises the widest width. Tabs stay in the
 * stored lines; GetExpandedLine replaces them on a copy.
 */
#include "wizard/sample_text.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/input_stream.h"
#include "support/messages.h"

namespace kestrovane {

namespace {

constexpr int CtrlZ = 0x1A;

// One line of the file (its LF gone, a CR LF pair read as LF) is cut at every CR that is left.
void AddLinePieces(const std::string& line, SampleText& sample, std::int32_t& count) {
    // An empty line gives one empty piece, and a CR at the very end adds an empty piece behind it.
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = line.find('\r', start);
        std::string piece = line.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
        sample.widestWidth = std::max(sample.widestWidth, SampleLineWidth(piece));
        sample.lines.push_back(std::move(piece));
        ++count;
        if (cr == std::string::npos)
            return;
        start = cr + 1;
    }
}

}  // namespace

bool LoadSampleLines(const CKestrovaneApp& app, const std::string& path, SampleText& sample,
                     std::int32_t* lineCount) {
    // A null stream carries no reason, so errno is cleared first; a value left by an earlier call
    // would otherwise be shown as the cause.
    errno = 0;
    std::unique_ptr<InputStream> stream = InputStream::Open(path);
    if (stream == nullptr) {
        const int error = errno;
        std::string reason =
            error != 0 ? std::error_code(error, std::generic_category()).message() : std::string();
        if (reason.size() > 499)
            reason.resize(499);
        ShowMessageUnlessQuiet(app, "Could not open %s.%s", path, reason);
        return false;
    }

    std::int32_t count = 0;
    std::string line;
    bool pending = false;
    for (;;) {
        int byte = stream->Get();
        if (byte < 0 || byte == CtrlZ)
            break;
        if (byte == '\r') {
            // CR LF is one line end; a CR alone stays for the cut below.
            const int next = stream->Get();
            if (next == '\n') {
                byte = '\n';
            } else if (next >= 0) {
                // The byte goes back because it may be a CR that begins a CR LF, or the Ctrl-Z
                // that ends the text.
                stream->Unget(next);
            }
        }
        if (byte == '\n') {
            AddLinePieces(line, sample, count);
            line.clear();
            pending = false;
            continue;
        }
        line += static_cast<char>(byte);
        pending = true;
    }
    // A last line without a line end still counts, while text ending in LF gets no extra empty
    // line.
    if (pending)
        AddLinePieces(line, sample, count);
    if (lineCount != nullptr)
        *lineCount = count;

    const bool failed = stream->Failed();
    if (!failed)
        stream->Rewind();
    if (failed || stream->Failed()) {
        ShowMessageUnlessQuiet(app, "Unable to reset file %s", path);
        return false;
    }
    return true;
}

std::int32_t SampleLineWidth(std::string_view line) {
    std::int32_t column = 0;
    std::int32_t expansion = 0;
    for (const char c : line) {
        if (c == '\t') {
            // A TAB at column 1 steps 7 columns, one at column 8 steps 8. For "a" TAB "b" the
            // result is 3 characters + 7 = 10.
            const std::int32_t step = 8 - column % 8;
            column += step;
            expansion += step;
        } else {
            ++column;
        }
    }
    return static_cast<std::int32_t>(line.size()) + expansion;
}

void ExpandTabs(std::string& text) {
    if (text.find('\t') == std::string::npos)
        return;
    std::string expanded;
    expanded.reserve(text.size() + 16);
    for (const char c : text) {
        if (c == '\t') {
            // The length so far is the column. The test comes after the first blank, so a TAB at a
            // multiple of 8 gives 8 blanks.
            do {
                expanded += ' ';
            } while (expanded.size() % 8 != 0);
        } else {
            expanded += c;
        }
    }
    text = std::move(expanded);
}

std::string GetExpandedLine(const std::vector<std::string>& lines, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return {};
    std::string line = lines[static_cast<std::size_t>(index)];
    ExpandTabs(line);
    line += "\r\n";
    return line;
}

}  // namespace kestrovane
