/*
 * Checks Scan, which reads text by a scanf-like pattern into typed references, in two ways. Where
 * it should behave as the C library does, ExpectAsSscanf runs the same text and pattern through
 * both and compares the results and all output bytes. Where it deliberately gives a fixed answer
 * of its own, such as for hexadecimal, infinity, overflow, long words or faulty patterns, separate
 * tests state the expected values. The helper templates adapt one tuple of outputs to both calling
 * styles: references for Scan, pointers for sscanf.
 */
#include "support/scan.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>

namespace kestrovane {
namespace {

// A char array inside a struct, so that it can stand in a tuple; filled with '#' so that what a
// scan leaves untouched compares too.
template <std::size_t N>
struct Word {
    char text[N];
    // A '#' is neither a NUL nor part of the scanned texts, so a stray or missing NUL shows up
    // when all N bytes are compared.
    Word() { std::memset(text, '#', N); }
    bool operator==(const Word& other) const { return std::memcmp(text, other.text, N) == 0; }
};

// Scan takes its outputs by reference. A Word is passed as a reference to its array, not as a
// pointer, so that the size N stays part of the type.
template <typename T>
T& Ours(T& output) {
    return output;
}
template <std::size_t N>
auto Ours(Word<N>& output) -> char (&)[N] {
    return output.text;
}
// The counterpart for sscanf, which wants pointers and knows no sizes: a pattern with %80s needs a
// Word<81>, to leave room for the NUL.
template <typename T>
T* Theirs(T& output) {
    return &output;
}
template <std::size_t N>
char* Theirs(Word<N>& output) {
    return output.text;
}

// A default-made tuple holds zeros, which could not be told from a scanned 0. With 77 in both
// tuples an output that only one side wrote differs. A Word fills itself, so it is skipped here.
template <typename T>
void Fill(T& output) {
    if constexpr (std::is_arithmetic_v<T>) {
        output = static_cast<T>(77);
    }
}

template <typename T>
std::string Show(const T& output) {
    // char has to be tested first, since it counts as arithmetic too and would be printed as a
    // number.
    if constexpr (std::is_same_v<T, char>) {
        return std::string(1, output);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(output);
    } else {
        return std::string(output.text, sizeof output.text);
    }
}

template <typename T>
void ExpectSameOutput(std::size_t index, const T& ours, const T& theirs) {
    // Floating-point outputs are compared with no tolerance, so Scan has to round as the C library
    // does.
    EXPECT_TRUE(ours == theirs) << "output " << index << ": " << Show(ours) << " against " << Show(theirs);
}

struct Case {
    const char* text;
    const char* pattern;
};

// Runs each case through Scan and through the C library's sscanf in the "C" locale, with outputs
// of the types T..., and expects the same result and the same outputs.
template <typename... T>
void ExpectAsSscanf(std::initializer_list<Case> cases) {
    // The name is copied into a string because a later setlocale call may overwrite the storage
    // that the returned pointer refers to.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    for (const auto& c : cases) {
        std::tuple<T...> ours;
        std::tuple<T...> theirs;
        std::apply([](auto&... o) { (Fill(o), ...); }, ours);
        std::apply([](auto&... o) { (Fill(o), ...); }, theirs);
        // The types T... must fit the pattern in number and kind: Scan throws on a mismatch, and
        // for sscanf the behavior is undefined.
        const int ourCount =
            std::apply([&](auto&... o) { return Scan(c.text, c.pattern, Ours(o)...); }, ours);
        const int theirCount =
            std::apply([&](auto&... o) { return std::sscanf(c.text, c.pattern, Theirs(o)...); }, theirs);
        SCOPED_TRACE(std::string("\"") + c.text + "\" with \"" + c.pattern + "\"");
        EXPECT_EQ(ourCount, theirCount);
        // The index sequence walks both tuples in step and so gives each output its number for the
        // message. With no types it expands to nothing.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (ExpectSameOutput(I, std::get<I>(ours), std::get<I>(theirs)), ...);
        }
        (std::index_sequence_for<T...>{});
    }
    std::setlocale(LC_ALL, locale.c_str());
}

TEST(Scan, AgreesWithSscanfOnReaderPatterns) {
    // The results cover the whole scale. Empty text gives -1, "X10 ROUND" fails on the literal D
    // and gives 0, "D13" gives 1 and "D11 RECTANGLE 0.06 0.04" gives 4. Three blanks give 0 rather
    // than -1, because a literal skips no white space.
    ExpectAsSscanf<unsigned, Word<81>, double, double>({
        {"D10 ROUND 0.050", "D%u %80s %lf %lf"},
        {"D11 RECTANGLE 0.06 0.04", "D%u %80s %lf %lf"},
        {"D11 RECTANGLE 0.06 0.04 extra", "D%u %80s %lf %lf"},
        {"D12ROUND", "D%u %80s %lf %lf"},
        {"D13", "D%u %80s %lf %lf"},
        {"D13   ", "D%u %80s %lf %lf"},
        {"D", "D%u %80s %lf %lf"},
        {"X10 ROUND", "D%u %80s %lf %lf"},
        {"D14 OBLONG 0.1 x", "D%u %80s %lf %lf"},
        {"D15\tTHERM\t-1.5E-2\t+.25", "D%u %80s %lf %lf"},
        {"", "D%u %80s %lf %lf"},
        {"   ", "D%u %80s %lf %lf"},
    });
    // A conversion with * consumes text but takes no output and is not counted: "ADD 10 0.5" gives
    // 2. %*c swallows exactly one character, be it a comma or a blank.
    ExpectAsSscanf<unsigned, double>({
        {"ADD 10 0.5", "%*s %u %lf"},
        {"ADD 10", "%*s %u %lf"},
        {"ADD", "%*s %u %lf"},
        {"ADD x", "%*s %u %lf"},
        {" ", "%*s %u %lf"},
        {"D10,0.5", "D%u%*c%lf"},
        {"D10 0.5", "D%u%*c%lf"},
        {"D10", "D%u%*c%lf"},
        {"D10,", "D%u%*c%lf"},
        {"D10,x", "D%u%*c%lf"},
    });
    // A ] directly after [ or [^ belongs to the set, so %[^]] reads "CIRCLE" and stops at the
    // bracket. A set needs at least one character and, unlike %s, does not skip leading blanks.
    // What a dash inside a set means is left to the C library, so those cases tie Scan to the
    // library the test runs with.
    ExpectAsSscanf<Word<81>>({
        {"CIRCLE]0.05", "%80[^]]"},
        {"two words]", "%80[^]]"},
        {"]first", "%80[^]]"},
        {"", "%80[^]]"},
        {"ABc", "%[A-Z]"},
        {"abc", "%[A-Z]"},
        {"]a]b-c", "%[]ab-]"},
        {"abc-e", "%[a-c-e]"},
        {"a-z", "%[z-a]"},
        {"^^x", "%[^^]"},
        {"  lead", "%[a-z]"},
        {"abcdefgh", "%5s"},
        {"abcdefgh", "%3[a-z]"},
        {"\xA0\xFF word", "%s"},
        {"word", "%0s"},
    });
    // The set ends at the first digit and the number starts right there: "ROUND0.05" gives "ROUND"
    // and 0.05. "12" fails at once, as the set matches nothing.
    ExpectAsSscanf<Word<81>, double>({
        {"ROUND0.05", "%[^0-9]%lf"},
        {"R 12", "%[^0-9]%lf"},
        {"12", "%[^0-9]%lf"},
        {"ROUND", "%[^0-9]%lf"},
        {"", "%[^0-9]%lf"},
    });
    // %c does not skip white space, so " 10" stores the blank and then 10.
    ExpectAsSscanf<char, unsigned>({
        {"C10", "%c%u"},
        {" 10", "%c%u"},
        {"C", "%c%u"},
        {"C x", "%c%u"},
        {"", "%c%u"},
    });
    // %% skips leading white space as most conversions do, which a plain literal does not. A width
    // counts the sign, so "-5" under %1u has no digit left. The last text is split in two because
    // "\xA05" would be read as a single escape.
    ExpectAsSscanf<unsigned>({
        {"%AD10", "%%AD%u"},
        {"  %AD10", "%%AD%u"},
        {"%ad10", "%%AD%u"},
        {"%", "%%AD%u"},
        {"AD10", "%%AD%u"},
        {"-5", "%u"},
        {"+5", "%u"},
        {"4294967295", "%u"},
        {"-4294967295", "%u"},
        {"-", "%u"},
        {"- 5", "%u"},
        {"-5", "%1u"},
        {"\xA0"
         "5",
         " %u"},
    });
    // Under %2d%d the text "-12" gives -1 and 2; under %1d the sign alone uses up the width. A
    // blank in the pattern matches any amount of white space, including none, so "X%d Y%d" takes
    // both "X5 Y6" and "X5Y6", while "X%dY%d" takes only the second.
    ExpectAsSscanf<int, int>({
        {"12", "%1d%1d"},
        {"1", "%1d%1d"},
        {"-12", "%1d%1d"},
        {"-12", "%2d%d"},
        {"-5 +7", "%d %d"},
        {"5.5", "%d.%d"},
        {"5,5", "%d.%d"},
        {"X5Y6", "X%dY%d"},
        {"x5", "X%dY%d"},
        {"X", "X%dY%d"},
        {"X5", "X%dY%d"},
        {"X5 Y6", "X%dY%d"},
        {"X5 Y6", "X%d Y%d"},
        {"X5Y6", "X%d Y%d"},
        {"12 -7", "%i %i"},
    });
    // %n stores how many characters were consumed so far and does not add to the result: for "1 2"
    // it is 1 directly after %d and 2 after the blank.
    ExpectAsSscanf<int, int, int>({
        {"1 2", "%d%n%d"},
        {"1 2", "%d %n%d"},
        {"1", "%d%n%d"},
    });
    ExpectAsSscanf<double>({
        {"0.5", "%lf"},
        {"  -.5", "%lg"},
        {"1.5e-3x", "%le"},
        {"1.E3", "%lf"},
        {"5.", "%lf"},
        {".", "%lf"},
        {"-", "%lf"},
        {"+.5", "%lf"},
        {"1e400", "%lf"},
        {"-1e400", "%lf"},
        {"1e-400", "%lf"},
        {"12345", "%3lf"},
        {"0.1234567890123456789", "%lf"},
        {"%5", "%%%lf"},
    });
    // With a 64-bit long all of these are in range, up to LONG_MAX itself; -1 under %lu wraps to
    // the largest value.
    ExpectAsSscanf<float, short, unsigned short, long, unsigned long>({
        {"0.1 -123 65535 -9000000000 18000000000000000000", "%f %hd %hu %ld %lu"},
        {"1e30 32767 0 9223372036854775807 -1", "%f %hd %hu %ld %lu"},
    });
    // sscanf writes no NUL after %c, so for "abcdefg" the last five bytes must still be '#' in
    // both outputs.
    ExpectAsSscanf<Word<10>>({
        {"abcdefg", "%5c"},
        {"a c", "%3c"},
        {" a", "%c"},
        {"abc", "%5c"},  // the end of the text shortens the field
        {"", "%5c"},
    });
    ExpectAsSscanf<>({
        {"", ""},
        {"abc", "abc"},
        {"abd", "abc"},
        {"a", "a "},
        {"  ", " "},
    });
    // Text that ends inside a literal before the first conversion gives -1, as "ab" does here,
    // while "abx" is a mismatch and gives 0.
    ExpectAsSscanf<int>({
        {"ab", "abc%d"},
        {"abx", "abc%d"},
        {"", "%n"},
        {"abc", "abc%n"},
        {"a   ", "a %d"},
        {"a b", "a %d"},
        {"7", "%*d%d"},
        {"7 x", "%*d%d"},
        {"7 8", "%*d%d"},
    });
}

TEST(Scan, NumbersAreDecimalOnly) {
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    // Under sscanf %lf would take "0x4" as one hexadecimal number and lose a separator. Scan reads
    // the 0, leaves the x to the pattern and goes on with 4.
    EXPECT_EQ(Scan("ths80x60x0x4x10", "ths%dx%dx%dx%dx%d", a, b, c, d, e), 5);
    EXPECT_EQ(std::tie(a, b, c, d, e), std::make_tuple(80, 60, 0, 4, 10));
    double x[5] = {};
    EXPECT_EQ(Scan("ths80x60x0x4x10", "ths%lfx%lfx%lfx%lfx%lf", x[0], x[1], x[2], x[3], x[4]), 5);
    EXPECT_EQ(x[2], 0);
    EXPECT_EQ(x[3], 4);
    EXPECT_EQ(x[4], 10);
    char rest[81];
    // %i knows no prefixes either: the first stops after 0 and leaves "x4" to %s, and "010" is
    // ten, not octal eight.
    EXPECT_EQ(Scan("0x4 010", "%i%s %i", a, rest, b), 3);
    EXPECT_EQ(a, 0);
    EXPECT_STREQ(rest, "x4");
    EXPECT_EQ(b, 10);
}

TEST(Scan, InfinityAndNanAreWords) {
    // sscanf accepts these spellings as numbers. Scan refuses them, so a word such as "INFO" is
    // not cut apart, and the failed %lf leaves its output alone.
    for (const char* text : {"INF", "inf", "INFO", "NAN", "nan(1)", "Infinity", "-INF"}) {
        double value = 3;
        char word[81];
        EXPECT_EQ(Scan(text, "%lf", value), 0) << text;
        EXPECT_EQ(value, 3) << text;
        EXPECT_EQ(Scan(text, "%lf%s", value, word), 0) << text;
        EXPECT_EQ(Scan(text, "%s", word), 1) << text;
        EXPECT_STREQ(word, text);
    }
}

TEST(Scan, AnExponentNeedsADigit) {
    double value = 0;
    char word[81];
    EXPECT_EQ(Scan("1e", "%lf%s", value, word), 2);
    EXPECT_EQ(value, 1);
    EXPECT_STREQ(word, "e");
    // Without a digit after it the whole exponent is given back, the sign included, so %s sees
    // "e+mm" and not "mm".
    EXPECT_EQ(Scan("2.5e+mm", "%lf%s", value, word), 2);
    EXPECT_EQ(value, 2.5);
    EXPECT_STREQ(word, "e+mm");
    EXPECT_EQ(Scan("1e5", "%2lf%s", value, word), 2);  // the width cuts the exponent off
    EXPECT_EQ(value, 1);
    EXPECT_STREQ(word, "e5");
}

TEST(Scan, IgnoresAGermanLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    double value = 0;
    unsigned dcode = 0;
    char word[81];
    const int count = Scan("D10 ROUND 0.5", "D%u %80s %lf", dcode, word, value);
    char rest[81];
    const int commaCount = Scan("0,5", "%lf%s", value, rest);
    // Both scans have run under the German locale; it is put back before any result is checked.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(count, 3);
    // By now this holds the result of the second scan: "0,5" gives 0, as the comma is no decimal
    // point, and ",5" is left over.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(commaCount, 2);
    EXPECT_STREQ(rest, ",5");
}

TEST(Scan, AWordWithoutAWidthTakesEightyCharacters) {
    const std::string longWord = std::string(80, 'A') + std::string(20, 'B');
    char first[200];
    char second[200];
    // Both arrays have room for all 100 characters, so the split after 80 comes from the default
    // width. What is left goes to the next conversion.
    EXPECT_EQ(Scan(longWord, "%s%s", first, second), 2);
    EXPECT_EQ(std::string(first), std::string(80, 'A'));
    EXPECT_EQ(std::string(second), std::string(20, 'B'));

    std::string setFirst, setSecond;
    EXPECT_EQ(Scan(longWord + "]", "%[^]]%[^]]", setFirst, setSecond), 2);
    EXPECT_EQ(setFirst, std::string(80, 'A'));
    EXPECT_EQ(setSecond, std::string(20, 'B'));

    // An explicit width replaces the default of 80, upward too.
    EXPECT_EQ(Scan(longWord, "%90s", setFirst), 1);
    EXPECT_EQ(setFirst.size(), 90u);
}

TEST(Scan, AWordNeverOverrunsItsArray) {
    struct Guarded {
        char word[4];
        char guard[8];
    } g{};
    // The guard lies directly behind the four characters of word, so a write past the end changes
    // a 'G'.
    std::memset(g.guard, 'G', sizeof g.guard);
    int number = 0;
    // The array limits what is stored, three characters and a NUL, but not what is consumed.
    // "DEFG" is dropped and %d finds the 5.
    EXPECT_EQ(Scan("ABCDEFG 5", "%s%d", g.word, number), 2);
    EXPECT_STREQ(g.word, "ABC");
    EXPECT_EQ(number, 5);  // the rest of the word was consumed
    EXPECT_EQ(Scan("ABCDEFG]5", "%[^]]]%d", g.word, number), 2);
    EXPECT_STREQ(g.word, "ABC");
    // %c wider than the array stores what fits before a NUL.
    EXPECT_EQ(Scan("abcdefg5", "%7c%d", g.word, number), 2);
    EXPECT_STREQ(g.word, "abc");
    EXPECT_EQ(number, 5);
    EXPECT_EQ(std::string(g.guard, sizeof g.guard), std::string(8, 'G'));

    char one = '?';
    EXPECT_EQ(Scan(" x", "%c", one), 1);
    EXPECT_EQ(one, ' ');
}

TEST(Scan, StringOutputsTakeWordsSetsAndCharacters) {
    std::string word, set, chars;
    // The words and the set fill strings. The ] after the set in the pattern is a literal that
    // consumes the bracket, so %3c starts at "abc".
    EXPECT_EQ(Scan("  ROUND 12]abc", "%s %[^]]]%3c", word, set, chars), 3);
    EXPECT_EQ(word, "ROUND");
    EXPECT_EQ(set, "12");
    EXPECT_EQ(chars, "abc");
    word = "kept";
    // The text ends before the first conversion, so the result is -1 and the string keeps its
    // content.
    EXPECT_EQ(Scan("   ", "%s", word), -1);
    EXPECT_EQ(word, "kept");
}

TEST(Scan, SaturatesNumbersAtTheLimitsOfTheirOutput) {
    int i = 0;
    short h = 0;
    unsigned u = 0;
    std::uint8_t byte = 0;
    long long ll = 0;
    unsigned long long ull = 0;
    double d = 0;
    float f = 0;
    // C leaves a number that does not fit its output undefined, so these cases cannot be compared
    // with sscanf. Scan stores the nearest limit and still counts the conversion: 40000 becomes
    // 32767 and 300 becomes 255.
    EXPECT_EQ(Scan("99999999999 40000 4294967296 300", "%d %hd %u %hhu", i, h, u, byte), 4);
    EXPECT_EQ(i, INT_MAX);
    EXPECT_EQ(h, SHRT_MAX);
    EXPECT_EQ(u, UINT_MAX);
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(Scan("-99999999999 -40000 -99999999999", "%d %hd %u", i, h, u), 3);
    EXPECT_EQ(i, INT_MIN);
    EXPECT_EQ(h, SHRT_MIN);
    // For an unsigned output the digits are checked before the sign is applied: 99999999999 is too
    // large, so the result is the maximum and not 0.
    EXPECT_EQ(u, UINT_MAX);
    EXPECT_EQ(Scan("-99999999999999999999 99999999999999999999", "%lld %llu", ll, ull), 2);
    EXPECT_EQ(ll, LLONG_MIN);
    EXPECT_EQ(ull, ULLONG_MAX);
    EXPECT_EQ(Scan("-99999999999999999999", "%llu", ull), 1);
    EXPECT_EQ(ull, ULLONG_MAX);
    EXPECT_EQ(Scan("-18446744073709551615", "%llu", ull), 1);  // within range: wraps as sscanf
    EXPECT_EQ(ull, 1u);
    EXPECT_EQ(Scan("1e400 1e39", "%lf %f", d, f), 2);
    EXPECT_EQ(d, HUGE_VAL);
    EXPECT_TRUE(std::isinf(f));
    // An unsigned output takes a sign as sscanf does, also under %d.
    EXPECT_EQ(Scan("-5 -1", "%u %d", u, ull), 2);
    EXPECT_EQ(u, 4294967291u);
    EXPECT_EQ(ull, ULLONG_MAX);
}

TEST(Scan, AWidthBoundsANumber) {
    int a = 0;
    int b = 0;
    double x = 0;
    EXPECT_EQ(Scan("123", "%1d%d", a, b), 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 23);
    // The decimal point counts towards the width, so %3lf takes "1.2" and leaves 345.
    EXPECT_EQ(Scan("1.2345", "%3lf%d", x, a), 2);
    EXPECT_EQ(x, 1.2);
    EXPECT_EQ(a, 345);
    // Text that is not NUL-terminated ends where its view ends.
    const std::string_view view("4567", 2);
    EXPECT_EQ(Scan(view, "%d", a), 1);
    EXPECT_EQ(a, 45);
}

TEST(Scan, ACountIsStoredButNotCounted) {
    int before = -1;
    int after = -1;
    unsigned code = 0;
    // The blank in the pattern takes both spaces, so the second count is 2 + 1 + 2 = 5. Of the
    // three outputs only the %u counts in the result.
    EXPECT_EQ(Scan("  D12 rest", "%n D%u%n", before, code, after), 1);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 5);
}

TEST(Scan, AMistakenPatternThrowsWhateverTheText) {
    int i = 0;
    unsigned u = 0;
    double d = 0;
    char c = 0;
    char word[81];
    std::string s;
    // %x, %o and %a are valid for sscanf, but Scan does not support them and throws even though
    // the output type would suit.
    EXPECT_THROW(Scan("10", "%x", i), std::logic_error);
    EXPECT_THROW(Scan("10", "%o", i), std::logic_error);
    EXPECT_THROW(Scan("1.5", "%a", d), std::logic_error);
    EXPECT_THROW(Scan("1.5", "%d", d), std::logic_error);
    EXPECT_THROW(Scan("1.5", "%lf", i), std::logic_error);
    EXPECT_THROW(Scan("word", "%s", i), std::logic_error);
    // A single char has no room for a word and its NUL, nor for the two characters of %2c.
    EXPECT_THROW(Scan("word", "%s", c), std::logic_error);
    EXPECT_THROW(Scan("word", "%2c", c), std::logic_error);
    EXPECT_THROW(Scan("5", "%d", word), std::logic_error);
    // The number of outputs must match exactly; too few and too many both throw, and %*d takes
    // none.
    EXPECT_THROW(Scan("5", "%d %d", i), std::logic_error);
    EXPECT_THROW(Scan("5", "%d", i, u), std::logic_error);
    EXPECT_THROW(Scan("5", "%*d", i), std::logic_error);
    EXPECT_THROW(Scan("ab", "%[ab", s), std::logic_error);
    EXPECT_THROW(Scan("ab", "%", s), std::logic_error);
    EXPECT_THROW(Scan("ab", "%*%", s), std::logic_error);
    EXPECT_THROW(Scan("ab", "%q", s), std::logic_error);
    // The scan stops early, yet what comes after is checked all the same.
    EXPECT_THROW(Scan("", "%d %x", i, u), std::logic_error);
    EXPECT_THROW(Scan("X", "D%u %lf", u, i), std::logic_error);
    EXPECT_THROW(Scan("X", "D%u %s", u), std::logic_error);
}

}  // namespace
}  // namespace kestrovane
