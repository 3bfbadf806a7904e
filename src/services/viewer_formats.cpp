#include "services/viewer_formats.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input_stream.h"
#include "platform/native_path.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr std::size_t HeadBytes = 4096;
constexpr int InstructionsExamined = 16;
constexpr char Escape = '\x1B';
constexpr char CtrlZ = '\x1A';

// The instructions of HP-GL (the 7475A and its kin) and HP-GL/2, in alphabetical order.
constexpr std::string_view HpglInstructions[] = {
    "AA", "AC", "AD", "AF", "AH", "AP", "AR", "AS", "BL", "BP", "BR", "BZ", "CA", "CC", "CF", "CI",
    "CM", "CO", "CP", "CR", "CS", "CT", "CV", "DC", "DF", "DI", "DL", "DP", "DR", "DS", "DT", "DV",
    "EA", "EC", "EP", "ER", "ES", "EW", "FI", "FN", "FP", "FR", "FS", "FT", "GC", "GM", "GP", "IM",
    "IN", "IP", "IR", "IV", "IW", "KY", "LA", "LB", "LM", "LO", "LT", "MC", "MG", "MT", "NP", "NR",
    "OA", "OC", "OD", "OE", "OF", "OG", "OH", "OI", "OK", "OL", "OO", "OP", "OS", "OT", "OW", "PA",
    "PB", "PC", "PD", "PE", "PG", "PM", "PR", "PS", "PT", "PU", "PW", "QL", "RA", "RF", "RO", "RP",
    "RR", "RT", "SA", "SB", "SC", "SD", "SG", "SI", "SL", "SM", "SP", "SR", "SS", "ST", "SV", "TD",
    "TL", "TR", "UC", "UF", "UL", "VS", "WD", "WG", "WU", "XT", "YT",
};

bool IsHpglInstruction(std::string_view mnemonic) {
    return std::binary_search(std::begin(HpglInstructions), std::end(HpglInstructions), mnemonic);
}

// Instructions that initialise the plotter, choose a pen or move it: what a plot file has.
bool IsPlotInstruction(std::string_view mnemonic) {
    for (const std::string_view plot : {"IN", "SP", "PU", "PD", "PA", "PR", "PE"}) {
        if (mnemonic == plot)
            return true;
    }
    return false;
}

// Walks the instructions at the head of a file.
class HpglHead {
  public:
    // `cut`: the file goes on behind the head, so an instruction that the head ends in is whole
    // only as far as it goes.
    HpglHead(std::string_view text, bool cut) : text_(text), cut_(cut) {}

    bool IsHpgl() {
        int count = 0;
        bool plots = false;
        while (count < InstructionsExamined) {
            if (!SkipSeparators())
                return false;
            if (p_ >= text_.size())
                break;
            if (p_ + 1 >= text_.size() && cut_)
                break;
            if (p_ + 1 >= text_.size() || !IsAsciiLetter(text_[p_]) || !IsAsciiLetter(text_[p_ + 1]))
                return false;
            const char mnemonic[] = {UpperAscii(text_[p_]), UpperAscii(text_[p_ + 1])};
            const std::string_view name(mnemonic, 2);
            if (!IsHpglInstruction(name))
                return false;
            p_ += 2;
            ++count;
            plots = plots || IsPlotInstruction(name);
            if (!SkipParameters(name))
                break;  // the head ends inside them
        }
        return count >= 2 && plots;
    }

  private:
    // Blanks, line ends, ';' and the escape sequences and job lines of a printer in front of an
    // instruction. False on bytes that no HP-GL file holds there.
    bool SkipSeparators() {
        while (p_ < text_.size()) {
            const char c = text_[p_];
            if (IsBlankSpace(c) || c == ';') {
                ++p_;
            } else if (c == CtrlZ) {
                p_ = text_.size();  // the end of a text written on DOS
            } else if (c == Escape) {
                if (!SkipEscape())
                    return false;
            } else if (c == '@' && text_.substr(p_).starts_with("@PJL")) {
                const std::size_t end = text_.find('\n', p_);
                p_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return true;
            }
        }
        return true;
    }

    // ESC E; ESC %-12345X and ESC %1B (a parameter character, then up to an upper-case final
    // character); ESC .( and ESC .I81;;17: (the device control of a plotter).
    bool SkipEscape() {
        const std::size_t start = p_++;
        if (p_ >= text_.size())
            return cut_;
        const char kind = text_[p_++];
        if (kind == '.') {
            if (p_ < text_.size())
                ++p_;
            const std::size_t colon = text_.find(':', p_);
            if (colon != std::string_view::npos && colon - p_ <= 32 &&
                text_.substr(p_, colon - p_).find_first_not_of("0123456789;") == std::string_view::npos)
                p_ = colon + 1;
            return true;
        }
        if (kind >= '!' && kind <= '/') {
            while (p_ < text_.size() && p_ - start < 64) {
                const char c = text_[p_++];
                if (c >= '@' && c <= '^')
                    return true;
            }
            return cut_ && p_ >= text_.size();
        }
        return kind >= '0' && kind <= '~';
    }

    // The parameters behind an instruction. False when the head ends inside them.
    bool SkipParameters(std::string_view name) {
        if (name == "LB") {
            const std::size_t end = text_.find(labelEnd_, p_);
            if (end == std::string_view::npos)
                return false;
            p_ = end + 1;
            return true;
        }
        if (name == "PE") {
            // Encoded polylines: any bytes up to the ';'.
            const std::size_t end = text_.find(';', p_);
            if (end == std::string_view::npos)
                return false;
            p_ = end + 1;
            return true;
        }
        if (name == "DT" || name == "SM") {
            // The character that ends labels, or the symbol to plot: any character but ';'.
            if (p_ < text_.size() && text_[p_] != ';') {
                if (name == "DT")
                    labelEnd_ = text_[p_];
                ++p_;
            }
        }
        while (p_ < text_.size()) {
            const char c = text_[p_];
            if (IsAsciiDigit(c) || IsBlankSpace(c) || c == '+' || c == '-' || c == '.' || c == ',') {
                ++p_;
            } else if (c == '"') {
                const std::size_t end = text_.find('"', p_ + 1);
                if (end == std::string_view::npos)
                    return false;
                p_ = end + 1;
            } else {
                break;
            }
        }
        return p_ < text_.size() || !cut_;
    }

    std::string_view text_;
    bool cut_;
    std::size_t p_ = 0;
    char labelEnd_ = '\x03';
};

}  // namespace

int tbGlanceGetFileFormat(const char* path) {
    if (path == nullptr)
        return ViewerFormatUnreadable;
    try {
        const std::unique_ptr<InputStream> stream = InputStream::Open(NativePath(path));
        if (!stream)
            return ViewerFormatUnreadable;
        std::string head;
        head.reserve(HeadBytes);
        int byte = 0;
        while (head.size() < HeadBytes && (byte = stream->Get()) >= 0)
            head += static_cast<char>(byte);
        if (stream->Failed())
            return ViewerFormatUnreadable;
        const bool cut = head.size() == HeadBytes && stream->Get() >= 0;
        return HpglHead(head, cut).IsHpgl() ? ViewerFormatHpgl : ViewerFormatUnknown;
    } catch (...) {
        return ViewerFormatUnreadable;
    }
}

}  // namespace kestrovane
