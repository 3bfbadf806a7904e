#include "conversion/guess.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "conversion/driver.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/guess_signatures.h"
#include "conversion/header.h"
#include "conversion/input_files.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

using namespace source_ids;

// A list of one or two apertures is taken for what the guess says only when it is this small.
constexpr std::uint64_t SmallListSize = 500;

// Closes the input however the guess ends.
// Quiet mode for as long as a guess runs, then the caller's setting again: the trial conversions of
// a guess write nothing, ask nothing and read no more than 110 lines.
class QuietGuess {
  public:
    explicit QuietGuess(Conversion& c) : c_(c), wasQuiet_(IsQuietMode(c)) { SetQuietMode(c, true); }
    ~QuietGuess() { SetQuietMode(c_, wasQuiet_); }
    QuietGuess(const QuietGuess&) = delete;
    QuietGuess& operator=(const QuietGuess&) = delete;

  private:
    Conversion& c_;
    bool wasQuiet_;
};

bool BeginsWith(const char* line, const char* text) {
    return std::strncmp(line, text, std::strlen(text)) == 0;
}

bool IsEmptyLine(const char* line) {
    return line[0] == '\n' || line[0] == '\0';
}

bool BeginsWithBlanks(const char* line, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (line[i] != ' ')
            return false;
    }
    return true;
}

std::size_t CountChar(const char* text, char ch) {
    std::size_t n = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ch)
            ++n;
    }
    return n;
}

// ---- Pass 1: header signatures ----

// Plain text drops bytes from 0x80 up; the line is read with them for the signatures that hold
// such bytes, and tested without them everywhere else.
void DropHighBytes(char* line) {
    char* out = line;
    for (const char* p = line; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) < 0x80)
            *out++ = *p;
    }
    *out = '\0';
}

std::optional<ApertureSourceId> FindHeaderSignature(Conversion& c) {
    LineInput& in = c.input;
    const HighBytesKept keepHighBytes(in);
    char raw[InputLineCapacity + 1];
    while (ReadGuessLine(c)) {
        std::memcpy(raw, in.InputLine, sizeof raw);
        DropHighBytes(in.InputLine);
        if (in.InputLine[0] == '\n')
            continue;
        if (const std::optional<ApertureSourceId> source = MatchHeaderSignature(c, raw))
            return source;
    }
    return std::nullopt;
}

// ---- Pass 2: structure and trial conversions ----

// Every line from the current one on, up to the end of the file or line 110, passes the test.
// (A line that fails never qualifies, also when it is the last of the file.)
template <typename LineTest>
bool FurtherLinesQualify(Conversion& c, LineTest&& qualifies) {
    while (ReadGuessLine(c)) {
        if (!qualifies(static_cast<const char*>(c.input.InputLine)))
            return false;
    }
    return AtGuessLimit(c);
}

template <typename LineTest>
bool AllLinesQualify(Conversion& c, LineTest&& qualifies) {
    RewindInput(c.input);
    return FurtherLinesQualify(c, qualifies);
}

// ---- Steps of a trial that read the whole file ----

// The passes of a trial that may read every line of the file.
enum class TrialPass : std::uint8_t {
    Header,
    FirstPass,   // the reader's pass up to its own rewind
    SecondPass,  // the reader's pass behind that rewind
};

// A pass of a trial that reads every line of the file, and the words without which a line does
// nothing in it: each of its tests compares a line with a text that holds one of them (the
// literal runs of its patterns, compared as they are written), and a line that passes them all
// changes nothing but, in a second pass, fields of the current aperture that each list clears
// before its first row. Behind the last of these words the pass only reads; it may stop there.
// Where a word of `readsOn` stands, the pass reads lines of its own behind it, and the whole file
// is read.
struct WholeFileStep {
    ApertureSourceId source;
    TrialPass pass;
    std::array<std::string_view, 12> words;
    std::array<std::string_view, 2> readsOn;
};

constexpr WholeFileStep WholeFileSteps[] = {
    // "param #3 = ABSOLUTE", "  Coordinates : Absolute", " Units : MILS", " Aperture Units : mils",
    // " Zeros : Leading", " Number Format : 2.4", up to a line that begins "CMD", "DCODE" or
    // "<<E.D_Code".
    {Optrotech,
     TrialPass::Header,
     {"CMD", "DCODE", "<<E.D_Code", "param", "Coordinates", "COORDINATES", "Units", "UNITS", "Zeros", "ZEROS",
      "Number", "NUMBER"},
     {}},
    // " Mm / inch : inch", "\ttype size (mils)", " Inc. / abs.    : Absolute", " Coordinate format :
    // X##V####Y", " Zero suppress : Leading", the "Symbol" heading, up to a rule of equals signs. A
    // "Filename" line is followed by the names of the files.
    {Zuken,
     TrialPass::Header,
     {"================", "Mm", "mm", "type", "Inc.", "Coordinate", "Zero", "Symbol"},
     {"Filename"}},
    // "Unit:1/1000inch"
    {ApSource12, TrialPass::Header, {"Unit:"}, {}},
    // ";Format: RS-274X,2.4,MILS,ABSOLUTE,NONE,LEADING"
    {ApSource43, TrialPass::Header, {";Format:"}, {}},
    // "<<E.D_Code_12 : ROUND" and "CMD SETWHL,12,ROUND" rows; the job report and the column
    // tables, whose headings hold "No.", are read by readers of their own.
    {Optrotech, TrialPass::FirstPass, {"<<E.D_Code_", "CMD"}, {"Design Output Job Report", "No."}},
    // The first pass looks for a row "1 D10 RO ..." before it reads the rows again.
    {ApSource23, TrialPass::FirstPass, {"D"}, {}},
    // The first pass collects the definitions "TR12 =0.05x0.08x0.01/45" and "TGT1 =0.1".
    {ApSource39, TrialPass::FirstPass, {"="}, {}},
    // Then every row: "1 CIRC 0.05 0 D10", "2 RECT 0.06 x 0.03 90 D12", "3 TR12 ( ) 0 D14". A line
    // without the D of its D code matches none of them.
    {ApSource39, TrialPass::SecondPass, {"D"}, {}},
};

// Where each of those steps may stop in the current input: one search over the bytes for all
// their words, made when the first of them runs.
class StepEnds {
  public:
    std::uint64_t For(Conversion& c, ApertureSourceId source, TrialPass pass) {
        for (std::size_t h = 0; h < std::size(WholeFileSteps); ++h) {
            if (WholeFileSteps[h].source != source || WholeFileSteps[h].pass != pass)
                continue;
            if (!searched_ && c.input.InputFile != nullptr)
                Search(c.input.InputFile->Path());
            searched_ = true;
            return ends_[h];
        }
        return UINT64_MAX;
    }

  private:
    // The end of the last block of the file that holds a word of each step. The line input drops
    // NUL and the bytes from 128 up, so the words are sought in the text without them. A reader
    // is called with the first line that holds a character: the read of that line begins before
    // the end of a reader's pass, which ends no sooner than behind that character.
    void Search(const std::string& path) {
        ends_.fill(UINT64_MAX);
        const std::unique_ptr<InputStream> stream = InputStream::Open(path);
        if (stream == nullptr)
            return;
        ends_.fill(0);
        std::array<bool, std::size(WholeFileSteps)> wholeFile{};
        struct Word {
            std::string_view text;
            std::size_t step;
            bool readsOn;
        };
        std::array<std::vector<Word>, 256> wordsBeginningWith;
        std::array<bool, 256> beginsAWord{};
        const auto addWord = [&](std::string_view word, std::size_t step, bool readsOn) {
            if (word.empty())
                return;
            const auto initial = static_cast<unsigned char>(word[0]);
            wordsBeginningWith[initial].push_back({word, step, readsOn});
            beginsAWord[initial] = true;
        };
        for (std::size_t h = 0; h < std::size(WholeFileSteps); ++h) {
            for (const std::string_view word : WholeFileSteps[h].words)
                addWord(word, h, false);
            for (const std::string_view word : WholeFileSteps[h].readsOn)
                addWord(word, h, true);
        }
        std::uint64_t firstCharacterEnd = 0;
        bool characterSeen = false;
        // Long enough for a word that began in the block before.
        constexpr std::size_t Carry = 31;
        std::string text;
        for (bool textEnds = false; !textEnds;) {
            const int first = stream->Get();
            if (first < 0)
                break;
            stream->Unget(first);
            const std::uint64_t blockStart = stream->Position();
            std::string_view block = stream->Buffered();
            // Ctrl-Z ends plain text: no line reaches behind it.
            if (const std::size_t ctrlZ = block.find('\x1A'); ctrlZ != std::string_view::npos) {
                block = block.substr(0, ctrlZ);
                textEnds = true;
            }
            text.erase(0, text.size() > Carry ? text.size() - Carry : 0);
            const std::size_t carried = text.size();
            text.resize(carried + block.size());
            text.resize(carried + KeepPlainCharacters(block, text.data() + carried));
            for (std::size_t i = 0; i < block.size() && !characterSeen; ++i) {
                const auto code = static_cast<unsigned char>(block[i]);
                if (code != 0 && code < 128 && code != '\n' && code != '\r') {
                    characterSeen = true;
                    firstCharacterEnd = blockStart + i + 1;
                }
            }
            stream->Skip(block.size());
            const std::uint64_t blockEnd = stream->Position();
            if (!characterSeen)
                firstCharacterEnd = blockEnd;
            // Every place where a word may begin, through the words that begin with its character.
            const std::size_t from = carried >= Carry ? carried - Carry : 0;
            for (std::size_t i = from; i < text.size(); ++i) {
                const auto initial = static_cast<unsigned char>(text[i]);
                if (!beginsAWord[initial])
                    continue;
                for (const Word& word : wordsBeginningWith[initial]) {
                    if (i + word.text.size() <= carried || text.compare(i, word.text.size(), word.text) != 0)
                        continue;
                    if (word.readsOn)
                        wholeFile[word.step] = true;
                    else
                        ends_[word.step] = blockEnd;
                }
            }
        }
        for (std::size_t h = 0; h < std::size(WholeFileSteps); ++h) {
            if (wholeFile[h])
                ends_[h] = UINT64_MAX;
            else if (WholeFileSteps[h].pass == TrialPass::FirstPass)
                ends_[h] = std::max(ends_[h], firstCharacterEnd);
        }
    }

    bool searched_ = false;
    std::array<std::uint64_t, std::size(WholeFileSteps)> ends_{};
};

// The input ends at `end` for as long as this object lives, up to the second rewind (the header
// and the list both begin with one), and at `endBehindRewind` from then on.
class InputEndAt {
  public:
    InputEndAt(LineInput& in, std::uint64_t end, std::uint64_t endBehindRewind = UINT64_MAX) : in_(in) {
        in.InputEnd = end;
        in.InputEndRewinds = 1;
        in.InputEndBehindRewinds = endBehindRewind;
    }
    ~InputEndAt() {
        in_.InputEnd = UINT64_MAX;
        in_.InputEndRewinds = 0;
        in_.InputEndBehindRewinds = UINT64_MAX;
    }
    InputEndAt(const InputEndAt&) = delete;
    InputEndAt& operator=(const InputEndAt&) = delete;

  private:
    LineInput& in_;
};

// The list converts quietly as `source`, with more than `threshold` apertures recognised.
bool TrialDecides(Conversion& c, ApertureSourceId source, int threshold, StepEnds& ends) {
    bool read = false;
    {
        const InputEndAt end(c.input, ends.For(c, source, TrialPass::Header));
        read = ReadApertureHeader(c, source, true, false);
    }
    if (!read)
        return false;
    {
        // The list is read from its first line again: the first end holds for the pass behind
        // that, the second for the pass behind the reader's own rewind.
        const InputEndAt end(c.input, ends.For(c, source, TrialPass::FirstPass),
                             ends.For(c, source, TrialPass::SecondPass));
        ReadApertureList(c, source, source == Cadence || source == Consultech);
    }
    return static_cast<std::int32_t>(c.out.RecognizedApertureCount) > threshold;
}

// 3
// 10 0.050 0.050
// 11 0.060 0.040
// 12 0.010 0.010
// The first line counts the rows that follow (GAP). False when a row does not scan or the file
// ends first.
bool CountedRowsFollow(Conversion& c, unsigned rows) {
    unsigned read = 0;
    while (read < rows && ReadInputLine(c.input) == 0) {
        unsigned position = 0;
        double x = 0;
        double y = 0;
        if (Scan(c.input.InputLine, "%u %lf %lf", position, x, y) != 3)
            return false;
        ++read;
    }
    return read == rows;
}

// D10 ROUND 0.050 0.050, ten times, with the words pad, trace, round or rect.
bool HasTenWordRows(Conversion& c) {
    RewindInput(c.input);
    int count = 0;
    while (ReadGuessLine(c)) {
        unsigned dcode = 0;
        char word[81] = {};
        double x = 0;
        double y = 0;
        if (Scan(c.input.InputLine, "D%u %80s %lf %lf", dcode, word, x, y) == 4 &&
            (EqualNoCase(word, "pad") || EqualNoCase(word, "trace") || EqualNoCase(word, "round") ||
             EqualNoCase(word, "rect")) &&
            ++count >= 10)
            return true;
    }
    return false;
}

// More than ten lines with exactly three ',' behind their first character and no '.'.
bool HasManyCommaRows(Conversion& c) {
    RewindInput(c.input);
    int count = 0;
    while (ReadGuessLine(c)) {
        const char* line = c.input.InputLine;
        if (line[0] != '\0' && CountChar(line + 1, ',') == 3 && std::strchr(line, '.') == nullptr &&
            ++count > 10)
            return true;
    }
    return false;
}

// Rows "number shape size" whose shape number is 1, 2 or 3, at least four of them; other lines
// are passed over.
bool HasShapeNumberRows(Conversion& c) {
    RewindInput(c.input);
    int count = 0;
    while (ReadGuessLine(c)) {
        unsigned shape = 0;
        double size = 0;
        if (Scan(c.input.InputLine, "%*u %u %lf", shape, size) != 2)
            continue;
        ++count;
        if (shape < 1 || shape > 3)
            return false;
    }
    return AtGuessLimit(c) && count >= 4;
}

bool HasWheelLine(Conversion& c) {
    RewindInput(c.input);
    while (ReadGuessLine(c)) {
        double size = 0;
        if (Scan(c.input.InputLine, "WHEEL %lf", size) == 1)
            return true;
    }
    return false;
}

ApertureSourceId GuessFromStructure(Conversion& c) {
    LineInput& in = c.input;
    StepEnds ends;

    if (TrialDecides(c, Cadence, 5, ends))
        return Cadence;
    if (TrialDecides(c, Consultech, 5, ends))
        return Consultech;

    RewindInput(in);
    if (ReadInputLine(in) != 0)
        return NoApertureSource;
    const auto rows = static_cast<unsigned>(SafeAtoi(in.InputLine));
    if (rows != 0 && CountedRowsFollow(c, rows))
        return GAP;

    // Behind two lines of their own: comments beginning with '!' and "D-Code" rows.
    RewindInput(in);
    if (SkipInputLines(in, 2) != 0)
        return NoApertureSource;
    if (FurtherLinesQualify(c, [](const char* line) {
            return line[0] == '!' || IsEmptyLine(line) || BeginsWith(line, "D-Code");
        }))
        return Intergraph;

    // Every line indented by twelve blanks; a table of "Ap Source 19" has its heading "DCODE" there.
    bool dcodeHeading = false;
    if (AllLinesQualify(c, [&dcodeHeading](const char* line) {
            if (IsEmptyLine(line))
                return true;
            if (!BeginsWithBlanks(line, 12))
                return false;
            if (std::strncmp(line + 12, "DCODE", 5) == 0)
                dcodeHeading = true;
            return true;
        }))
        return dcodeHeading ? ApSource19 : TS;

    // Every line: "D", a D code and a comma in the fifth column.
    if (AllLinesQualify(c, [](const char* line) {
            return IsEmptyLine(line) || (line[0] == 'D' && std::strlen(line) > 4 && line[4] == ',');
        }))
        return ApSource14;

    // Indented by twenty blanks, or a D code in the eighth column with four numbers behind it.
    if (AllLinesQualify(c, [](const char* line) {
            return IsEmptyLine(line) || BeginsWithBlanks(line, 20) ||
                   (std::strlen(line) >= 8 && line[7] == 'D' && CountChar(line + 8, '.') >= 4);
        }))
        return ApSource15;

    if (AllLinesQualify(c, [](const char* line) { return BeginsWith(line, "AP D"); }))
        return ApSource20;

    if (HasTenWordRows(c))
        return ApSource26;
    if (AllLinesQualify(c, [](const char* line) {
            return std::strstr(line, "D0") != nullptr &&
                   (std::strstr(line, "NOT-SET") != nullptr || std::strstr(line, "FILLED-CIRCLE") != nullptr);
        }))
        return ApSource32;
    ReadApertureList(c, KLA, false);
    if (static_cast<std::int32_t>(c.out.RecognizedApertureCount) > 2)
        return KLA;
    if (HasManyCommaRows(c))
        return EEDesigner;
    if (HasShapeNumberRows(c))
        return ApSource22;
    if (TrialDecides(c, ApSource23, 2, ends))
        return ApSource23;

    if (HasWheelLine(c))
        return Cadence;
    if (TrialDecides(c, ApSource39, 2, ends))
        return ApSource39;

    struct Trial {
        ApertureSourceId source;
        int threshold;
    };
    static constexpr Trial trials[] = {
        {ApSource41, 2},     {ApSource12, 5}, {ApSource43, 5}, {ApSource44, 0}, {ApSource52, 0},
        {CadstarNCDrill, 2}, {Optrotech, 5},  {ApSource45, 5}, {ApSource21, 5},
    };
    for (const Trial& trial : trials) {
        if (TrialDecides(c, trial.source, trial.threshold, ends))
            return trial.source;
    }

    // Every line: "Position", " is a " and "Angle", in this order.
    if (AllLinesQualify(c, [](const char* line) {
            const char* position = std::strstr(line, "Position");
            const char* isA = position != nullptr ? std::strstr(position + 8, " is a ") : nullptr;
            return isA != nullptr && std::strstr(isA + 6, "Angle") != nullptr;
        }))
        return ApSource48;

    if (TrialDecides(c, Zuken, 5, ends))
        return Zuken;
    return NoApertureSource;
}

}  // namespace

ApertureSourceId GuessApertureSource(Conversion& c) {
    const QuietGuess quiet(c);
    try {
        try {
            if (const std::optional<ApertureSourceId> source = FindHeaderSignature(c))
                return *source;
            return GuessFromStructure(c);
        } catch (const ConversionAbortJump&) {
            FreeLayerList(c);
        }
    } catch (const ConversionEndJump&) {
    }
    return NoApertureSource;
}

ApertureSourceId GuessApertureSourceOfFile(Conversion& c, const std::string& path) {
    if (!OpenApertureFile(c, path)) {
        c.input.InputFile.reset();
        return NoApertureSource;
    }
    const InputCloser closer(c);
    c.input.InputLineNumber = 0;
    return GuessApertureSource(c);
}

ApertureSourceId GuessApertureSourceQuietly(Conversion& c, const std::string& path) {
    SetQuietMode(c, true);
    const ApertureSourceId source = GuessApertureSourceOfFile(c, path);
    SetQuietMode(c, false);
    return source;
}

bool GuessAndValidateApertureSource(Conversion& c, const std::string& path, ApertureSourceId& id) {
    const QuietGuess quiet(c);
    try {
        try {
            const ApertureSourceId source = GuessApertureSourceOfFile(c, path);
            if (source == NoApertureSource)
                return false;
            // Their guess already rests on a trial conversion.
            static constexpr ApertureSourceId trusted[] = {
                KLA,        ApSource39, ApSource41, ApSource43, ApSource44,
                ApSource45, ApSource21, ApSource12, Zuken,
            };
            if (std::find(std::begin(trusted), std::end(trusted), source) != std::end(trusted)) {
                id = source;
                return true;
            }
            if (!OpenApertureFile(c, path))
                return false;
            const InputCloser closer(c);
            if (!ReadApertureHeader(c, source, true, false))
                return false;
            ReadApertureList(c, source, false);
            const std::uint32_t recognized = c.out.RecognizedApertureCount;
            bool accepted = recognized >= 3;
            if (recognized == 1 || recognized == 2) {
                const std::optional<std::uint64_t> size = FileLength(path);
                accepted = c.out.UnrecognizedApertureCount == 0 && size.has_value() && *size < SmallListSize;
            }
            if (accepted)
                id = source;
            return accepted;
        } catch (const ConversionAbortJump&) {
            FreeLayerList(c);
        }
    } catch (const ConversionEndJump&) {
    }
    return false;
}

}  // namespace kestrovane
