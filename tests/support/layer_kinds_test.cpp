// Layer kinds from file names and FileFunction attributes, their names, and drill-span names.

#include "support/layer_kinds.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kestrovane::testing {
namespace {

// Turns a kind into its number, so that the tables below can hold plain codes and a failed check
// prints one.
int Code(LayerKind kind) {
    return static_cast<int>(kind);
}

TEST(LayerKindsTest, FileNamesGiveTheirKind) {
    // Case does not matter, and 255 means that no kind was found. A known extension decides first;
    // with others, such as .ART or .pho, the whole title has to match, so "TOP" gives 5 but
    // "TOPSIDE" gives 255. Numbers have ranges: P07 is 35 + 7 = 42 and P99 is 35 + 99 = 134, while
    // P00 and P100 are refused. GP needs digits, but their value is ignored: GP2 and gp17 both
    // give 36.
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"board.GTL", 5},
        {"board.gtl", 5},
        {"C:\\cam\\board.gbo", 8},
        {"job/board.OUTLINE", 34},
        {"bottom.gtl", 5},  // the extension goes before the title
        {"art.GP2", 36},
        {"art.gp17", 36},
        {"art.GP", 255},
        {"art.GPx", 255},
        {"art.gm12", 33},
        {"TOP.ART", 5},
        {"top", 5},
        {"TOPSIDE.ART", 255},
        {"Top Silk.pho", 7},
        {"fabdwg.pho", 33},
        {"art.P07", 42},
        {"art.p99", 134},
        {"art.P00", 255},
        {"art.P100", 255},
        {"art.GD6", 255},
        {"art.gd5", 17},
        {"art.PL", 144},
        {"art.BDX", 151},
        {"art.BDUX", 150},
        {"art.ps3", 30},
        {"art.PW1", 23},
        {"art.ROU", 139},
        {"README", 255},
        {"name.", 255},
        {"proj.v2/top", 5},  // the dot of a folder starts no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(GuessLayerKindFromFileName(c.name)), c.kind) << c.name;
}

TEST(LayerKindsTest, ExtensionTableHoldsItsRows) {
    // The size pins the table, so adding or removing a row means changing this number too.
    EXPECT_EQ(LayerExtensionTable().size(), 60u);
    EXPECT_EQ(LayerKindOfExtension("gko"), LayerKind::BOL);
    EXPECT_EQ(LayerKindOfExtension("TopPaste"), LayerKind::SPU);
    EXPECT_EQ(LayerKindOfExtension("PWR"), LayerKind::P01);
    EXPECT_EQ(LayerKindOfExtension("nth"), LayerKind::NTH);
    // A general extension such as GBR says nothing about the layer, so it is reported as unknown,
    // like an empty one.
    EXPECT_EQ(LayerKindOfExtension("GBR"), LayerKind::Unknown);
    EXPECT_EQ(LayerKindOfExtension(""), LayerKind::Unknown);
}

TEST(LayerKindsTest, EveryNameParsesBackToItsCode) {
    int named = 0;
    // The loop starts below 0 and ends above 255, so codes outside a byte must give an empty name
    // too. Each name found has to lead back to the code it came from.
    for (int code = -1; code <= 256; ++code) {
        const std::string name = LayerKindName(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(ParseLayerKindCode(name), code) << name;
        std::string lower = name;
        // Lowers A to Z by hand, so the result does not depend on the locale.
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        EXPECT_EQ(ParseLayerKindCode(lower), code) << lower;
    }
    EXPECT_EQ(named, 152);  // 0 to 151, nothing else
    EXPECT_EQ(LayerKindName(42), "P07");
    EXPECT_EQ(LayerKindName(13), "GD1");
    EXPECT_EQ(LayerKindName(151), "BDL");
    EXPECT_EQ(LayerKindName(255), "");
}

TEST(LayerKindsTest, CodesThatNameNoKind) {
    // Incomplete codes and numbers outside a family's range give -1: GD0 and PW0 lie below the
    // first number, PS6 lies above the last, and P0 lacks its second digit.
    for (const char* code : {"", "P", "X1", "BX", "GX1", "GD0", "GS", "PS6", "PW0", "P0", "PX", "Q07"})
        EXPECT_EQ(ParseLayerKindCode(code), -1) << code;
    // Two letters are enough for some kinds: "BD" reads as 151, whose full name is BDL.
    EXPECT_EQ(ParseLayerKindCode("BD"), 151);
    EXPECT_EQ(ParseLayerKindCode("PT"), 135);
}

TEST(LayerKindsTest, FileFunctionValues) {
    // A layer number is taken from Copper values alone: Component with L1 still gives 0. Copper
    // without a side keeps its number but has kind 0, and a field that is no layer number, like
    // X3, does not stop the side from being read. Apart from the plane word, case is ignored.
    // Legend without a side gives 7, which is the code a top silk file name gets.
    const struct {
        const char* value;
        int kind;
        int layer;
    } cases[] = {
        {"FileFunction,Copper,L2,Inr,Plane", 36, 2},
        {"FileFunction,Copper,L2,Inr,plane", 0, 2},  // the plane word is case-sensitive
        {"FileFunction,Copper,L1,Top", 5, 1},
        {"FileFunction,copper,L4,bot,Signal", 6, 4},
        {"FileFunction,Copper,L3", 0, 3},
        {"FileFunction,Copper,L", 0, 0},
        {"FileFunction,Copper,X3,Top", 5, 0},
        {"FileFunction,Component,L1,Top", 148, 0},
        {"FileFunction,Component,L6,Bot", 149, 0},
        {"FileFunction,Soldermask,Bot", 10, 0},
        {"FileFunction,Soldermask,Top", 9, 0},
        {"FileFunction,Legend,Bot", 8, 0},
        {"FileFunction,Legend", 7, 0},
        {"FileFunction,Paste,BOT", 12, 0},
        {"FileFunction,Paste,Top", 11, 0},
        {"FileFunction,Scoring", 145, 0},
        {"FileFunction,Profile,NP", 34, 0},
        {"FileFunction,Viafill", 3, 0},
        {"FileFunction,Plated,1,4,PTH,Drill", 2, 0},
        {"FileFunction,NonPlated,1,4,NPTH,Rout", 139, 0},
        {"FileFunction,AssemblyDrawing,Top", 33, 0},
        {"FileFunction", 255, 0},
        {"", 255, 0},
    };
    for (const auto& c : cases) {
        const FileFunctionLayer layer = ReadFileFunction(c.value);
        EXPECT_EQ(Code(layer.kind), c.kind) << c.value;
        EXPECT_EQ(layer.layerNumber, c.layer) << c.value;
    }
}

TEST(LayerKindsTest, SideWords) {
    // Starts with a value that is no side, so that the first check proves a write.
    std::uint8_t side = 9;
    EXPECT_TRUE(ParseSideWord("TOP", side));
    EXPECT_EQ(side, 0);
    EXPECT_TRUE(ParseSideWord("bot", side));
    EXPECT_EQ(side, 1);
    // Only the three-letter word is accepted, and a refused word leaves the earlier result in
    // place.
    EXPECT_FALSE(ParseSideWord("Bottom", side));
    EXPECT_EQ(side, 1);
}

TEST(LayerKindsTest, KindGroups) {
    EXPECT_TRUE(IsHoleKind(LayerKind::PAD));
    EXPECT_TRUE(IsHoleKind(LayerKind::BUR));
    EXPECT_FALSE(IsHoleKind(LayerKind::ROU));
    EXPECT_TRUE(IsSpanKind(LayerKind::BLI));
    // DRI has no span, which agrees with the match names below, where a DRI entry keeps its span
    // token.
    EXPECT_FALSE(IsSpanKind(LayerKind::DRI));
    EXPECT_TRUE(IsRoutKind(LayerKind::RNI));
    EXPECT_FALSE(IsRoutKind(LayerKind::PLA));
    EXPECT_TRUE(IsUpperSideKind(LayerKind::CMU));
    EXPECT_FALSE(IsUpperSideKind(LayerKind::CPL));
}

TEST(LayerKindsTest, SignalLayerKeys) {
    LayerKey key;
    // Layer 0 is stored as NoNumber, yet asking for layer 0 still succeeds. Callers should use
    // IsSignalLayer rather than compare the number.
    key.SetSignalLayer(0);
    EXPECT_EQ(key.number, LayerKey::NoNumber);
    EXPECT_TRUE(key.IsSignalLayer(0));
    EXPECT_FALSE(key.IsSignalLayer(1));
    key.SetSignalLayer(3);
    EXPECT_TRUE(key.IsSignalLayer(3));
    // The number is still 3 here; the changed kind alone makes the answer false.
    key.kind = LayerKind::CPU;
    EXPECT_FALSE(key.IsSignalLayer(3));
}

TEST(LayerKindsTest, SpanPrefixes) {
    // The length includes the blanks in front: 2 blanks and the 5 characters of "L1-L4" make 7. In
    // "l2_-_l13" the separator may be several characters long: 2 + 3 + 3 = 8. Both layers need
    // digits, otherwise the result is -1.
    EXPECT_EQ(SpanPrefixLength("  L1-L4 top"), 7);
    EXPECT_EQ(SpanPrefixLength("l2_-_l13.drl"), 8);
    EXPECT_EQ(SpanPrefixLength("L1L4"), 4);
    EXPECT_EQ(SpanPrefixLength("L1 top"), -1);
    EXPECT_EQ(SpanPrefixLength("LxL2"), -1);
    EXPECT_EQ(SpanPrefixLength("L1L"), -1);
    EXPECT_EQ(SpanPrefixLength(""), -1);

    std::string text = " l1l4 top l2l3.drl L5L6 ";
    // Tokens go wherever they stand, not just at the start, and the blanks at both ends are
    // trimmed afterwards. An unfinished token such as "l1l" stays.
    RemoveSpanTokens(text);
    EXPECT_EQ(text, "top .drl L5L6");  // only a lower-case l starts a token
    text = "l1l top";
    RemoveSpanTokens(text);
    EXPECT_EQ(text, "l1l top");
}

TEST(LayerKindsTest, SpanNamesOfEntries) {
    LayerEntry entry{"L1L4 top.drl", {}};
    entry.key.kind = LayerKind::BLI;
    // A span from a layer to itself changes neither the name nor the kind.
    entry.SetSpan({3, 3});
    EXPECT_EQ(entry.name, "L1L4 top.drl");
    EXPECT_EQ(entry.key.kind, LayerKind::BLI);
    // A span of two layers replaces the old prefix and also sets the kind to VIA. The new prefix
    // brings its own blank, so two blanks follow it.
    entry.SetSpan({2, 3});
    EXPECT_EQ(entry.name, "L2L3  top.drl");  // the blank behind the old prefix stays
    EXPECT_EQ(entry.key.kind, LayerKind::VIA);
    EXPECT_EQ(entry.DisplayName(), "top.drl");
    EXPECT_EQ(entry.GetSpan(), (IntRange{2, 3}));

    std::string plain = "vias.drl";
    // A reversed span is refused and the name stays as it was; otherwise the result below would
    // carry two prefixes.
    EXPECT_FALSE(PrefixSpanName(plain, {4, 1}));
    EXPECT_TRUE(PrefixSpanName(plain, {1, 4}));
    EXPECT_EQ(plain, "L1L4 vias.drl");

    LayerEntry padded{"  L1L4 top.drl  ", {}};
    padded.key.kind = LayerKind::VIA;
    EXPECT_EQ(padded.DisplayName(), "top.drl");
    // Taking the prefix off would leave nothing to show, so a name that is just a prefix is shown
    // whole.
    padded.name = "L1L4";
    EXPECT_EQ(padded.DisplayName(), "L1L4");
    // For a kind without a span the prefix is part of the name, so only the blanks at the ends go.
    padded.key.kind = LayerKind::CPU;
    padded.name = " L1L4 top.gbr ";
    EXPECT_EQ(padded.DisplayName(), "L1L4 top.gbr");
}

TEST(LayerKindsTest, SpansReadFromNames) {
    LayerEntry entry{"L2_L5.drl", {}};
    entry.key.kind = LayerKind::VIA;
    EXPECT_EQ(entry.GetSpan(), (IntRange{2, 5}));
    entry.name = "  l1 - L12 blind";
    EXPECT_EQ(entry.GetSpan(), (IntRange{1, 12}));
    entry.name = "L2.drl";
    // When just the first number is found, the second end stays at INT_MIN. Such a span is neither
    // usable nor equal to Empty(), so callers have to check both ends.
    EXPECT_EQ(entry.GetSpan(), (IntRange{2, INT_MIN}));
    entry.name = "L-3L4";
    EXPECT_EQ(entry.GetSpan(), (IntRange{-3, INT_MIN}));
    entry.name = "top.drl";
    EXPECT_EQ(entry.GetSpan(), IntRange::Empty());
    entry.name = "L2_L5.gbr";
    // The kind decides before the name: the text holds a span, but this kind has none.
    entry.key.kind = LayerKind::SIG;
    EXPECT_EQ(entry.GetSpan(), IntRange::Empty());
}

TEST(LayerKindsTest, MatchNames) {
    LayerEntry entry{" C:\\jobs\\L1L4 Top.DRL ", {}};
    entry.key.kind = LayerKind::VIA;
    // Without the flag, the folder and the outer blanks go and the case is kept. With it, the name
    // is lowered before span tokens are removed, which is why the upper-case L1L4 then goes: "L1L4
    // Top.DRL" becomes "l1l4 top.drl" and then "top.drl".
    EXPECT_EQ(entry.MatchName(false), "L1L4 Top.DRL");  // an upper-case L is no span token
    EXPECT_EQ(entry.MatchName(true), "top.drl");
    entry.key.kind = LayerKind::DRI;
    EXPECT_EQ(entry.MatchName(true), "l1l4 top.drl");
}

}  // namespace
}  // namespace kestrovane::testing
