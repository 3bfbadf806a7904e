#pragma once

// The two source formats whose apertures the host cannot take from an environment file: "Par" (an
// aperture-wheel list whose Gerber files mount wheels) and "Ap Source 13" (a report of the
// apertures of several Gerber files). Their readers add extended-Gerber definitions (the format,
// aperture definitions, aperture macros) to the front of each Gerber file instead, and write no
// environment file. A rewritten Gerber file is written beside the old one and takes its place
// only when all of it was written, so that a failure or a Cancel leaves the old file whole.
//
// Both are called once with the first line of the list and read the rest themselves. In a quiet
// trial they only count apertures and change nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion.h"
#include "platform/input_stream.h"
#include "platform/output_file.h"

namespace kestrovane {

// "Par" (readers/par.cpp) and "Ap Source 13" (readers/ap_source_13.cpp).
bool ReadParLine(Conversion& c);
bool ReadApSource13Line(Conversion& c);

// ---- What the two share (readers/gerber_rewrite.cpp) ----

// One byte more of the copy: counter += 1; when its old value is a multiple of step (never for a
// step of 0) the progress bar moves one step and the waiting window events are handled, which is
// where a press of Cancel is noticed.
void StepImportProgress(Conversion& c, std::uint64_t& counter, std::uint64_t step);

// The end of a Gerber rewrite, however it ends: closes gerberInput (when given), destroys the
// progress window when one is up and frees GerberFileRecords.
void EndApertureImport(Conversion& c);
void EndApertureImport(Conversion& c, std::unique_ptr<InputStream>& gerberInput);

// Closes the stream when it is open and leaves the variable empty.
void CloseAndClearFile(std::unique_ptr<InputStream>& stream);

// Creates the progress window ("Modifying Gerber File(s)...") with its bar at 0 of 100, marks it
// as up and clears the cancel mark. False when the window cannot be created.
bool OpenProgressWindow(Conversion& c);
// Destroys the progress window when one is up.
void CloseProgressWindow(Conversion& c);

// The sum of the sizes of the files; one that cannot be opened counts 0.
std::uint64_t TotalFileSize(const std::vector<std::string>& paths);

// The bytes of a Gerber file as the copy reads them: CR LF is one line feed, and every byte up to
// the real end of the file is read (Ctrl-Z and 0xFF are bytes like the others). Each byte taken
// from the file moves the progress; when the cancel mark is then set the conversion is aborted.
// Bytes can be pushed back to be read again.
class GerberCopySource {
  public:
    GerberCopySource(Conversion& c, InputStream& stream, std::uint64_t& counter, std::uint64_t step);
    GerberCopySource(const GerberCopySource&) = delete;
    GerberCopySource& operator=(const GerberCopySource&) = delete;

    // The next byte, or -1 at the end of the file (or on a read error, which Failed tells).
    int Get();
    // Pushes a byte back; the last pushed is read first.
    void Unget(int byte);
    bool Failed() const { return stream_.Failed(); }
    // The line the copy is on, counted from 1.
    unsigned LineNumber() const { return lines_ + 1; }

  private:
    int Take();

    Conversion& c_;
    InputStream& stream_;
    std::uint64_t& counter_;
    std::uint64_t step_;
    std::vector<int> pushedBack_;
    // A byte that the CR LF test read ahead and gave back to the stream: it is counted already.
    bool aheadCounted_ = false;
    unsigned lines_ = 0;
};

// Writes the new content of one Gerber file: its head, then the copy of the old content.
using GerberWriter = std::function<void(OutputFile& out, GerberCopySource& source)>;

// Rewrites the Gerber file at path (shownName is how messages name it): the status line of the
// progress window names it, writer writes the new content, and it replaces the file. A file that
// cannot be opened, or beside which nothing can be written, is error 2; a failed write or close
// is error 9; a read error of the Gerber file is error 3. After any of them the old file is whole
// and the reading ends (ConversionAbortJump).
void RewriteGerberFile(Conversion& c, const std::string& path, const std::string& shownName,
                       std::uint64_t& counter, std::uint64_t step, const GerberWriter& writer);

// The file in folder whose name is name ignoring case (a name that is spelled the same wins);
// nullopt when there is none, or when name is not a plain file name.
std::optional<std::string> FindFileInFolderNoCase(const std::string& folder, std::string_view name);

}  // namespace kestrovane
