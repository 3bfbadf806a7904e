#include "support/layer_kinds.h"

#include <climits>

#include "support/file_names.h"
#include "support/number_tests.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// atoi of the text from `from` on; 0 when the text is shorter.
int NumberFrom(std::string_view text, std::size_t from) {
    if (from >= text.size())
        return 0;
    return AtoI(std::string(text.substr(from)).c_str());
}

// The rows of the extension table, in the order they are inserted.
constexpr LayerKindWord ExtensionRows[] = {
    {"DRI", LayerKind::DRI},      {"NCD", LayerKind::DRI},     {"TOP", LayerKind::CPU},
    {"BOT", LayerKind::CPL},      {"MST", LayerKind::MSU},     {"MSU", LayerKind::MSU},
    {"MSB", LayerKind::MSL},      {"MSL", LayerKind::MSL},     {"SLK", LayerKind::SKU},
    {"GND", LayerKind::P01},      {"PWR", LayerKind::P01},     {"OLN", LayerKind::BOL},
    {"CMP", LayerKind::CPU},      {"SOL", LayerKind::CPL},     {"STC", LayerKind::MSU},
    {"STS", LayerKind::MSL},      {"PLC", LayerKind::SKU},     {"PLS", LayerKind::SKL},
    {"DRD", LayerKind::DRI},      {"GTL", LayerKind::CPU},     {"GBL", LayerKind::CPL},
    {"GTS", LayerKind::MSU},      {"GBS", LayerKind::MSL},     {"GTP", LayerKind::SPU},
    {"GBP", LayerKind::SPL},      {"GTO", LayerKind::SKU},     {"GBO", LayerKind::SKL},
    {"GDD", LayerKind::OTH},      {"DRL", LayerKind::DRI},     {"SMT", LayerKind::MSU},
    {"SMB", LayerKind::MSL},      {"SST", LayerKind::SKU},     {"SSB", LayerKind::SKL},
    {"SPT", LayerKind::SPU},      {"SPB", LayerKind::SPL},     {"AST", LayerKind::OTH},
    {"ASB", LayerKind::OTH},      {"TAP", LayerKind::DRI},     {"OUTLINE", LayerKind::BOL},
    {"GKO", LayerKind::BOL},      {"TSK", LayerKind::SKU},     {"BSK", LayerKind::SKL},
    {"TSM", LayerKind::MSU},      {"BSM", LayerKind::MSL},     {"MSK", LayerKind::MSU},
    {"BOTMASK", LayerKind::MSL},  {"TOPMASK", LayerKind::MSU}, {"BOTPASTE", LayerKind::SPL},
    {"TOPPASTE", LayerKind::SPU}, {"BSP", LayerKind::SPL},     {"TSP", LayerKind::SPU},
    {"BOTSILK", LayerKind::SKL},  {"TOPSILK", LayerKind::SKU}, {"GPT", LayerKind::OTH},
    {"GPB", LayerKind::OTH},      {"FAB", LayerKind::OTH},     {"BOTASSY", LayerKind::OTH},
    {"TOPASSY", LayerKind::OTH},  {"PTH", LayerKind::PTH},     {"NTH", LayerKind::NTH},
};
static_assert(std::size(ExtensionRows) == 60);

// "GP" or "GM" (any case) followed by one or more digits and nothing else.
bool IsLetterPairAndDigits(std::string_view ext, std::string_view letters) {
    return BeginsWithNoCase(ext, letters) && IsAllDigits(ext.substr(letters.size()));
}

bool IsSpanBlank(char c) {
    return c == ' ' || c == '-' || c == '_';
}

bool IsLeadingBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLetterL(char c) {
    return c == 'L' || c == 'l';
}

}  // namespace

// ---- Extensions ----

LayerExtensionMap BuildLayerExtensionTable() {
    LayerExtensionMap table;
    for (const LayerKindWord& row : ExtensionRows)
        table.emplace(row.name, row.kind);
    return table;
}

const LayerExtensionMap& LayerExtensionTable() {
    static const LayerExtensionMap table = BuildLayerExtensionTable();
    return table;
}

LayerKind LayerKindOfExtension(std::string_view ext) {
    const LayerExtensionMap& table = LayerExtensionTable();
    const auto found = table.find(UpperCased(ext));
    return found != table.end() ? found->second : LayerKind::Unknown;
}

// ---- Names and codes ----

LayerKind GuessLayerKindFromFileName(std::string_view name) {
    const std::string_view ext = GetFileExtension(name);
    if (const LayerKind byExtension = LayerKindOfExtension(ext); byExtension != LayerKind::Unknown)
        return byExtension;
    // Photoplotter tools number their plane and mechanical layers: art.GP2, art.GM12.
    if (IsLetterPairAndDigits(ext, "GP"))
        return LayerKind::P01;
    if (IsLetterPairAndDigits(ext, "GM"))
        return LayerKind::OTH;
    const std::string title = UpperCased(FileTitleOf(name));
    for (const LayerKindWord& word : LayerTitleWords) {
        if (title == word.name)
            return word.kind;
    }
    const int code = ParseLayerKindCode(ext);
    return code >= 0 ? static_cast<LayerKind>(code) : LayerKind::Unknown;
}

int ParseLayerKindCode(std::string_view code) {
    if (code.size() < 2)
        return -1;
    for (std::size_t i = 0; i < std::size(LayerKindCodeNames); ++i) {
        if (EqualNoCase(code, LayerKindCodeNames[i]))
            return static_cast<int>(i);
    }
    for (const LayerKindWord& word : LayerKindCodeTable) {
        if (EqualNoCase(code, word.name))
            return LayerKindCode(word.kind);
    }
    const char second = UpperAscii(code[1]);
    // A kind numbered 1 to 5 from the third character on: GD1, GS2, PS3, PW4.
    const auto numbered = [code](int base) {
        const int n = NumberFrom(code, 2);
        return n >= 1 && n <= 5 ? base + n : -1;
    };
    switch (UpperAscii(code[0])) {
        case 'B':
            if (second != 'D')
                return -1;
            return code.size() > 2 && UpperAscii(code[2]) == 'U' ? LayerKindCode(LayerKind::BDU)
                                                                 : LayerKindCode(LayerKind::BDL);
        case 'G':
            if (second == 'D')
                return numbered(LayerKindCode(LayerKind::GD1) - 1);
            if (second == 'S')
                return numbered(LayerKindCode(LayerKind::GS1) - 1);
            return -1;
        case 'P':
            if (second == 'L')
                return LayerKindCode(LayerKind::PLA);
            if (second == 'T')
                return LayerKindCode(LayerKind::PTH);
            if (second == 'S')
                return numbered(LayerKindCode(LayerKind::PS1) - 1);
            if (second == 'W')
                return numbered(LayerKindCode(LayerKind::PW1) - 1);
            if (IsAsciiDigit(second)) {
                const int plane = NumberFrom(code, 1);
                return plane >= 1 && plane <= 99 ? LayerKindCode(PlaneLayerKind(plane)) : -1;
            }
            return -1;
        default:
            return -1;
    }
}

std::string LayerKindName(int code) {
    if (code < 0)
        return {};
    if (code <= LayerKindCode(LayerKind::SPL))
        return LayerKindCodeNames[code];
    if (code <= LayerKindCode(LayerKind::GD5))
        return FormatString("GD%d", code - 12);
    if (code <= LayerKindCode(LayerKind::GS5))
        return FormatString("GS%d", code - 17);
    if (code <= LayerKindCode(LayerKind::PW5))
        return FormatString("PW%d", code - 22);
    if (code <= LayerKindCode(LayerKind::PS5))
        return FormatString("PS%d", code - 27);
    if (code >= LayerKindCode(LayerKind::P01) && code <= LayerKindCode(LayerKind::P99))
        return FormatString("P%02d", code - 35);
    for (const LayerKindWord& word : LayerKindCodeTable) {
        if (LayerKindCode(word.kind) == code)
            return word.name;
    }
    return {};
}

// ---- Gerber X2 FileFunction ----

std::vector<std::string_view> SplitFileFunction(std::string_view value) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(value.substr(start));
            return fields;
        }
        fields.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

bool ParseSideWord(std::string_view word, std::uint8_t& side) {
    if (EqualNoCase(word, "Top")) {
        side = 0;
        return true;
    }
    if (EqualNoCase(word, "Bot")) {
        side = 1;
        return true;
    }
    return false;
}

bool IsBottomSideField(const std::vector<std::string_view>& fields) {
    return fields.size() >= 3 && EqualNoCase(fields[2], "Bot");
}

// FileFunction,<function>[,<fields of the function>]:
//   FileFunction,Copper,L2,Inr,Plane      FileFunction,Copper,L1,Top
//   FileFunction,Soldermask,Bot           FileFunction,Component,L1,Top
//   FileFunction,Plated,1,4,PTH,Drill     FileFunction,NonPlated,1,4,NPTH,Rout
FileFunctionLayer ReadFileFunction(std::string_view value) {
    FileFunctionLayer layer;
    const std::vector<std::string_view> fields = SplitFileFunction(value);
    if (fields.size() < 2)
        return layer;
    const std::string_view function = fields[1];
    std::uint8_t side = 0;
    if (EqualNoCase(function, "Copper")) {
        layer.kind = LayerKind::SIG;
        if (fields.size() > 2 && fields[2].size() >= 2 && fields[2][0] == 'L')
            layer.layerNumber = NumberFrom(fields[2], 1);
        if (fields.size() > 3) {
            if (ParseSideWord(fields[3], side))
                layer.kind = side == 0 ? LayerKind::CPU : LayerKind::CPL;
            else if (fields.size() > 4 && fields[4] == "Plane")
                layer.kind = LayerKind::P01;
        }
    } else if (EqualNoCase(function, "Component")) {
        layer.kind = LayerKind::CMU;
        if (fields.size() > 3 && ParseSideWord(fields[3], side))
            layer.kind = static_cast<LayerKind>(LayerKindCode(LayerKind::CMU) + side);
    } else if (EqualNoCase(function, "Soldermask")) {
        layer.kind = IsBottomSideField(fields) ? LayerKind::MSL : LayerKind::MSU;
    } else if (EqualNoCase(function, "Legend")) {
        layer.kind = IsBottomSideField(fields) ? LayerKind::SKL : LayerKind::SKU;
    } else if (EqualNoCase(function, "Paste")) {
        layer.kind = IsBottomSideField(fields) ? LayerKind::SPL : LayerKind::SPU;
    } else if (EqualNoCase(function, "Scoring")) {
        layer.kind = LayerKind::SCG;
    } else if (EqualNoCase(function, "Profile")) {
        layer.kind = LayerKind::BOL;
    } else if (EqualNoCase(function, "Viafill")) {
        layer.kind = LayerKind::VIA;
    } else if (EqualNoCase(function, "Plated") || EqualNoCase(function, "NonPlated")) {
        layer.kind = fields.size() > 5 && EqualNoCase(fields[5], "Rout") ? LayerKind::ROU : LayerKind::DRI;
    } else {
        layer.kind = LayerKind::OTH;
    }
    return layer;
}

// ---- Kind groups ----

bool IsHoleKind(LayerKind kind) {
    switch (kind) {
        case LayerKind::PAD:
        case LayerKind::DRI:
        case LayerKind::VIA:
        case LayerKind::VID:
        case LayerKind::PTH:
        case LayerKind::NTH:
        case LayerKind::BLI:
        case LayerKind::BUR:
            return true;
        default:
            return false;
    }
}

bool IsSpanKind(LayerKind kind) {
    return kind == LayerKind::VIA || kind == LayerKind::VID || kind == LayerKind::BLI ||
           kind == LayerKind::BUR;
}

bool IsRoutKind(LayerKind kind) {
    return kind >= LayerKind::ROU && kind <= LayerKind::RNI;
}

bool IsUpperSideKind(LayerKind kind) {
    return kind == LayerKind::CPU || kind == LayerKind::SKU || kind == LayerKind::MSU ||
           kind == LayerKind::SPU || kind == LayerKind::CMU;
}

// ---- Layer keys ----

bool LayerKey::IsSignalLayer(int n) const {
    return type == LayerType && kind == LayerKind::SIG && number == (n == 0 ? NoNumber : n);
}

void LayerKey::SetSignalLayer(int n) {
    type = LayerType;
    kind = LayerKind::SIG;
    number = n == 0 ? NoNumber : static_cast<std::uint8_t>(n);
}

// ---- Drill spans ----

int SpanPrefixLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsLeadingBlank(text[i]))
        ++i;
    // L, digits, separators, L, digits.
    for (int end = 0; end < 2; ++end) {
        if (end == 1) {
            while (i < text.size() && IsSpanBlank(text[i]))
                ++i;
        }
        if (i >= text.size() || !IsLetterL(text[i]))
            return -1;
        ++i;
        const std::size_t digits = i;
        while (i < text.size() && IsAsciiDigit(text[i]))
            ++i;
        if (i == digits)
            return -1;
    }
    return static_cast<int>(i);
}

void RemoveSpanTokens(std::string& text) {
    // Every match of l\d+l\d+, left to right, is cut out.
    const auto digitsFrom = [&text](std::size_t i) {
        while (i < text.size() && IsAsciiDigit(text[i]))
            ++i;
        return i;
    };
    std::string kept;
    kept.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == 'l') {
            const std::size_t firstEnd = digitsFrom(i + 1);
            if (firstEnd > i + 1 && firstEnd < text.size() && text[firstEnd] == 'l') {
                const std::size_t secondEnd = digitsFrom(firstEnd + 1);
                if (secondEnd > firstEnd + 1) {
                    i = secondEnd;
                    continue;
                }
            }
        }
        kept += text[i++];
    }
    text = TrimString(kept);
}

namespace {

// "L<lo>L<hi> " and the text without its span prefix.
std::string SpanNamed(const std::string& text, const IntRange& span) {
    const int prefix = SpanPrefixLength(text);
    const std::string rest = prefix >= 1 ? text.substr(static_cast<std::size_t>(prefix)) : text;
    return FormatString("L%dL%d", span.lo, span.hi) + " " + rest;
}

}  // namespace

bool PrefixSpanName(std::string& text, const IntRange& span) {
    if (span.hi <= span.lo)
        return false;
    text = SpanNamed(text, span);
    return true;
}

// ---- Layer entries ----

std::string LayerEntry::DisplayName() const {
    std::string trimmed = TrimString(name);
    if (!key.IsSpanKind())
        return trimmed;
    const int prefix = SpanPrefixLength(trimmed);
    if (prefix < 0 || trimmed.size() <= static_cast<std::size_t>(prefix))
        return trimmed;
    return TrimString(std::string_view(trimmed).substr(static_cast<std::size_t>(prefix)));
}

std::string LayerEntry::MatchName(bool lower) const {
    std::string match = TrimString(FileNamePart(std::string_view(name)));
    if (lower) {
        for (char& c : match)
            c = LowerAscii(c);
    }
    if (key.IsSpanKind())
        RemoveSpanTokens(match);
    return match;
}

IntRange LayerEntry::GetSpan() const {
    IntRange span;
    if (!key.IsSpanKind())
        return span;
    std::size_t i = 0;
    while (i < name.size() && IsLeadingBlank(name[i]))
        ++i;
    if (i >= name.size() || !IsLetterL(name[i]))
        return span;
    ++i;
    span.lo = NumberFrom(name, i);
    span.hi = INT_MIN;
    if (span.lo < 0)
        return span;
    while (i < name.size() && IsAsciiDigit(name[i]))
        ++i;
    while (i < name.size() && IsSpanBlank(name[i]))
        ++i;
    if (i >= name.size() || !IsLetterL(name[i]))
        return span;
    span.hi = NumberFrom(name, i + 1);
    return span;
}

void LayerEntry::SetSpan(const IntRange& span) {
    if (span.hi <= span.lo)
        return;
    name = SpanNamed(name, span);
    key.kind = LayerKind::VIA;
}

}  // namespace kestrovane
