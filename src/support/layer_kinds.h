#pragma once

// Layer kinds: their three-letter names, the tables that guess a kind from a file name or from a
// Gerber X2 FileFunction attribute, and the layer keys and drill-span names of layer lists.
//
// A kind is guessed from the name first by its extension (board.GTL: copper top), then by the
// "GPn" and "GMn" extensions, then by the whole file title (TOP.ART), then by an extension that
// is itself a kind's name (art.P07: plane 7).

#include <kestrovane/records.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/int_range.h"

namespace kestrovane {

// A name and the kind it stands for.
struct LayerKindWord {
    const char* name;
    LayerKind kind;
};

// The names of codes 0 to 12, in code order.
inline constexpr const char* LayerKindCodeNames[] = {"SIG", "PAD", "DRI", "VIA", "VID", "CPU", "CPL",
                                                     "SKU", "SKL", "MSU", "MSL", "SPU", "SPL"};
// The names of the kinds from 33 on that have one, in the order they are searched.
inline constexpr LayerKindWord LayerKindCodeTable[] = {
    {"OTH", LayerKind::OTH}, {"BOL", LayerKind::BOL}, {"NFL", LayerKind::NFL}, {"STU", LayerKind::STU},
    {"STL", LayerKind::STL}, {"PTH", LayerKind::PTH}, {"NTH", LayerKind::NTH}, {"BLI", LayerKind::BLI},
    {"BUR", LayerKind::BUR}, {"ROU", LayerKind::ROU}, {"RPE", LayerKind::RPE}, {"RNE", LayerKind::RNE},
    {"RPI", LayerKind::RPI}, {"RNI", LayerKind::RNI}, {"PLA", LayerKind::PLA}, {"SCG", LayerKind::SCG},
    {"CMU", LayerKind::CMU}, {"CML", LayerKind::CML}, {"BDU", LayerKind::BDU}, {"BDL", LayerKind::BDL},
};
// Whole file titles (upper case, without extension) that name a layer, compared in this order.
inline constexpr LayerKindWord LayerTitleWords[] = {
    {"BOTTOM", LayerKind::CPL},   {"TOP", LayerKind::CPU},          {"MASK_BOT", LayerKind::MSL},
    {"MASK_TOP", LayerKind::MSU}, {"SILK_BOT", LayerKind::SKL},     {"SILK_TOP", LayerKind::SKU},
    {"SOLDER", LayerKind::CPL},   {"COMP", LayerKind::CPU},         {"SSTOP", LayerKind::SKU},
    {"SMTOP", LayerKind::MSU},    {"SMBOT", LayerKind::MSL},        {"FABDWG", LayerKind::OTH},
    {"FAB", LayerKind::OTH},      {"BOTTOM MASK", LayerKind::MSL},  {"TOP MASK", LayerKind::MSU},
    {"TOP SILK", LayerKind::SKU}, {"BOTTOM PASTE", LayerKind::SPL}, {"TOP PASTE", LayerKind::SPU},
};

// The kind of a plane, 1 to 99.
constexpr LayerKind PlaneLayerKind(int plane) {
    return static_cast<LayerKind>(static_cast<int>(LayerKind::P01) + plane - 1);
}
constexpr int LayerKindCode(LayerKind kind) {
    return static_cast<int>(kind);
}

// ---- Extensions ----

using LayerExtensionMap = std::map<std::string, LayerKind, std::less<>>;
// The map from upper-case file extension to layer kind, built from its rows in order (a key met
// again would keep its first kind; the rows hold none twice).
LayerExtensionMap BuildLayerExtensionTable();
// The one table, built on first use and never changed.
const LayerExtensionMap& LayerExtensionTable();
// The kind of an extension (without its dot, any case); Unknown when the table lacks it.
LayerKind LayerKindOfExtension(std::string_view ext);

// ---- Names and codes ----

// The kind that a file name suggests; Unknown when nothing matches. A name without extension is
// judged by its title alone.
LayerKind GuessLayerKindFromFileName(std::string_view name);
// The code of a kind's name, any case: "CPU" 5, "gd3" 15, "P07" 42, "PL" 144; -1 when the text
// names no kind.
int ParseLayerKindCode(std::string_view code);
// The three-letter name of a code: 42 "P07"; "" for a code without a name.
std::string LayerKindName(int code);

// ---- Gerber X2 FileFunction ----

struct FileFunctionLayer {
    // The number behind the L of a copper layer ("Copper,L2,Inr" gives 2); 0 when none.
    std::int32_t layerNumber = 0;
    // Unknown when the value has fewer than two fields.
    LayerKind kind = LayerKind::Unknown;
};
// Reads the value of a FileFunction attribute, the text behind "TF." of the attribute block, so
// beginning with "FileFunction,": "FileFunction,Copper,L1,Top" is copper top, layer 1;
// "FileFunction,Soldermask,Bot" solder mask bottom; "FileFunction,NonPlated,1,4,NPTH,Rout" rout.
FileFunctionLayer ReadFileFunction(std::string_view value);
// "Top" gives side 0 and "Bot" side 1 (any case), and true; any other word false.
bool ParseSideWord(std::string_view word, std::uint8_t& side);
// The fields of a FileFunction value, split at every ','; empty fields count.
std::vector<std::string_view> SplitFileFunction(std::string_view value);
// The value has at least three fields and the third is "Bot" (any case).
bool IsBottomSideField(const std::vector<std::string_view>& fields);

// ---- Kind groups ----

// PAD, DRI, VIA, VID, PTH, NTH, BLI, BUR.
bool IsHoleKind(LayerKind kind);
// Data between two layers, named by a span: VIA, VID, BLI, BUR.
bool IsSpanKind(LayerKind kind);
// ROU, RPE, RNE, RPI, RNI.
bool IsRoutKind(LayerKind kind);
// CPU, SKU, MSU, SPU, CMU.
bool IsUpperSideKind(LayerKind kind);

// ---- Layer keys and drill spans ----

// The key of a layer in a layer list.
struct LayerKey {
    static constexpr std::uint8_t LayerType = 1;
    static constexpr std::uint8_t NoNumber = 255;  // what a layer number 0 is kept as

    std::uint8_t type = 0;  // LayerType for a layer
    std::uint8_t number = NoNumber;
    LayerKind kind = LayerKind::Unknown;

    bool IsHoleKind() const { return kestrovane::IsHoleKind(kind); }
    bool IsSpanKind() const { return kestrovane::IsSpanKind(kind); }
    // A signal layer (SIG) with the number n; n 0 stands for no number.
    bool IsSignalLayer(int n) const;
    // Makes the key the signal layer n (taken as a byte; 0 is no number).
    void SetSignalLayer(int n);
};

// A drill span names the two layers that a drill file connects, in front of the file's own name:
// "L1L4 top.drl", "l2-l3 vias.drl", "L1 _L6 blind.drl". Its prefix is, after any leading blanks, L
// (either case), digits, any run of ' ', '-' and '_', L and digits.

// The length from the start of the text (leading blanks included) to the end of its span prefix;
// -1 when it begins with none: "  L1-L4 top" gives 7.
int SpanPrefixLength(std::string_view text);
// Every "l<digits>l<digits>" (lower-case l only) removed, then the text trimmed.
void RemoveSpanTokens(std::string& text);
// Unless span.hi <= span.lo (false, nothing changed): the text becomes "L<lo>L<hi> " and the text
// without its span prefix, and true.
bool PrefixSpanName(std::string& text, const IntRange& span);

// A layer of a layer list: a file name or path and its key.
struct LayerEntry {
    std::string name;
    LayerKey key;

    // The name trimmed; for a span kind, without its span prefix.
    std::string DisplayName() const;
    // The file name of the path, trimmed, lower-cased when lower is set; for a span kind
    // without "l<digits>l<digits>".
    std::string MatchName(bool lower) const;
    // The two layers of a span kind's name: "L2_L5.drl" {2, 5}, "L2.drl" {2, INT_MIN}; the empty
    // range for other kinds or names.
    IntRange GetSpan() const;
    // Unless span.hi <= span.lo: the span written in front of the name, which loses its old span
    // prefix, and the kind becomes VIA.
    void SetSpan(const IntRange& span);
};

}  // namespace kestrovane
