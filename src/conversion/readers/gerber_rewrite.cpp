// What the two readers that rewrite Gerber files share: the progress window, the byte source of
// the copy, the replacement of one file and the end of a rewrite.

#include "conversion/readers/gerber_rewrite.h"

#include <fmt/printf.h>

#include <system_error>

#include "conversion/dialogs/dlg_modifying_gerber.h"
#include "conversion/errors.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// The stream buffer of a Gerber file being copied.
constexpr std::size_t GerberBufferSize = 102400;

// Both separators are refused on every platform, and so are the two folder names, so a name that
// passes can be appended to a folder without naming a path below or above it.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

// The value before the increment is tested, so the first byte already moves the bar: with a step
// of 100 it moves at old values 0, 100, 200. The test for 0 must stay first, since it guards the
// remainder against a division by zero.
void StepImportProgress(Conversion& c, std::uint64_t& counter, std::uint64_t step) {
    const std::uint64_t old = counter++;
    if (step == 0 || old % step != 0)
        return;
    if (c.readers.ModifyingGerberDialog)
        c.readers.ModifyingGerberDialog->StepIt();
    ProcessPendingEvents();
}

void CloseAndClearFile(std::unique_ptr<InputStream>& stream) {
    stream.reset();
}

bool OpenProgressWindow(Conversion& c) {
    CloseProgressWindow(c);
    auto dialog = std::make_shared<CDlgModifyingGerber>(c.readers.ProgressCancelled);
    c.readers.ModifyingGerberDialog = dialog;
    c.readers.ModifyingGerber = 1;
    // A Cancel left from an earlier rewrite would otherwise abort this one at its first counted
    // byte.
    c.readers.ProgressCancelled = 0;
    // On failure the pointer and the mark stay set; CloseProgressWindow clears both.
    if (!dialog->CreateModeless())
        return false;
    dialog->SetRange(0, 100);
    dialog->SetPos(0);
    dialog->Activate();
    ProcessPendingEvents();
    return true;
}

void CloseProgressWindow(Conversion& c) {
    if (c.readers.ModifyingGerber != 0 || c.readers.ModifyingGerberDialog) {
        if (c.readers.ModifyingGerberDialog)
            c.readers.ModifyingGerberDialog->DestroyWindow();
        c.readers.ModifyingGerberDialog.reset();
        c.readers.ModifyingGerber = 0;
    }
}

void EndApertureImport(Conversion& c) {
    CloseProgressWindow(c);
    c.units.GerberFileRecords.clear();
    c.units.GerberFileRecords.shrink_to_fit();
}

void EndApertureImport(Conversion& c, std::unique_ptr<InputStream>& gerberInput) {
    CloseAndClearFile(gerberInput);
    EndApertureImport(c);
}

std::uint64_t TotalFileSize(const std::vector<std::string>& paths) {
    std::uint64_t total = 0;
    for (const std::string& path : paths) {
        if (const std::optional<std::uint64_t> length = FileLength(path))
            total += *length;
    }
    return total;
}

// ---- The byte source of a copy ----

GerberCopySource::GerberCopySource(Conversion& c, InputStream& stream, std::uint64_t& counter,
                                   std::uint64_t step)
    : c_(c), stream_(stream), counter_(counter), step_(step) {}

int GerberCopySource::Take() {
    const int byte = stream_.Get();
    if (byte < 0)
        return byte;
    // This byte went through the progress step when it was read ahead, so counting it again would
    // push the counter past the file size.
    if (aheadCounted_) {
        aheadCounted_ = false;
        return byte;
    }
    StepImportProgress(c_, counter_, step_);
    // Tested after the step, because the events handled there are what can set the mark.
    if (c_.readers.ProgressCancelled != 0)
        AbortImport(c_);
    return byte;
}

int GerberCopySource::Get() {
    // Pushed-back bytes skip the CR LF test and the line count, which they went through on their
    // first reading.
    if (!pushedBack_.empty()) {
        const int byte = pushedBack_.back();
        pushedBack_.pop_back();
        return byte;
    }
    int byte = Take();
    if (byte == '\r') {
        // Text as the file was written: CR LF ends a line, a CR alone is a byte of its own.
        const int next = Take();
        if (next == '\n') {
            byte = '\n';
        } else if (next >= 0) {
            // The byte goes back to the stream, not to pushedBack_, because it may itself be a CR
            // that starts a CR LF. CR CR LF thus gives CR, then one line feed, and moves the
            // counter by 3.
            stream_.Unget(next);
            aheadCounted_ = true;
        }
    }
    if (byte == '\n')
        ++lines_;
    return byte;
}

// The end mark is dropped, so a caller may hand back whatever Get returned.
void GerberCopySource::Unget(int byte) {
    if (byte >= 0)
        pushedBack_.push_back(byte);
}

// ---- Replacing one file ----

void RewriteGerberFile(Conversion& c, const std::string& path, const std::string& shownName,
                       std::uint64_t& counter, std::uint64_t step, const GerberWriter& writer) {
    std::unique_ptr<InputStream> gerber = InputStream::Open(path, GerberBufferSize);
    if (!gerber) {
        ReportError(c, 2, shownName);
        throw ConversionAbortJump{};
    }
    if (CDlgModifyingGerber* dialog = c.readers.ModifyingGerberDialog.get()) {
        dialog->SetStatusText(fmt::sprintf("Reading %s...", shownName));
        dialog->UpdateData();
    }
    ProcessPendingEvents();

    // These outlive the callback and tell the three failures apart once ReplaceFile has returned
    // false.
    bool started = false;
    bool readFailed = false;
    unsigned failedLine = 0;
    GerberCopySource source(c, *gerber, counter, step);
    const bool replaced = ReplaceFile(path, [&](OutputFile& out) {
        started = true;
        writer(out, source);
        // A read error reaches the writer as an ordinary end of file, so it is looked for here;
        // returning false keeps a shortened copy from replacing the file.
        if (source.Failed()) {
            readFailed = true;
            failedLine = source.LineNumber();
            return false;
        }
        return !out.Failed();
    });
    gerber.reset();
    if (replaced)
        return;
    // The callback never ran, so there was no output to write to.
    if (!started) {
        ReportError(c, 2, shownName);
    } else if (readFailed) {
        ReportError(c, 3, failedLine, shownName);
    } else {
        ReportError(c, 9);
    }
    throw ConversionAbortJump{};
}

std::optional<std::string> FindFileInFolderNoCase(const std::string& folder, std::string_view name) {
    if (!IsPlainFileName(name))
        return std::nullopt;
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\')
        pattern += '/';
    const std::string prefix = pattern;
    pattern += '*';
    std::error_code error;
    std::optional<std::string> found;
    for (const FoundFile& file : FindFiles(pattern, error)) {
        if (file.isFolder || !EqualNoCase(file.name, name))
            continue;
        if (file.name == name)
            return prefix + file.name;
        // Only the first match in listing order is kept, and the loop goes on because an exact
        // spelling may still follow.
        if (!found)
            found = prefix + file.name;
    }
    return found;
}

}  // namespace kestrovane
