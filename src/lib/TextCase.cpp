#include "lib/TextCase.h"

#include "lib/Cp932Codec.h"

namespace morivo {
namespace {

// A run of lower-case letters [first, last] whose upper-case forms are the
// run starting at `upper`.
struct TCaseRun {
    char32_t first;
    char32_t last;
    char32_t upper;
};

constexpr TCaseRun kCaseRuns[] = {
    {U'a', U'z', U'A'},
    {U'\u03B1', U'\u03C1', U'\u0391'},  // α..ρ
    {U'\u03C3', U'\u03C9', U'\u03A3'},  // σ..ω (ς has no place in CP932)
    {U'\u0430', U'\u044F', U'\u0410'},  // а..я
    {U'\u0451', U'\u0451', U'\u0401'},  // ё
    {U'\u2170', U'\u2179', U'\u2160'},  // ⅰ..ⅹ
    {U'\uFF41', U'\uFF5A', U'\uFF21'},  // ａ..ｚ
};

}  // namespace

char32_t UpperCaseCodePoint(char32_t codePoint) {
    for (const auto& run : kCaseRuns)
        if (codePoint >= run.first && codePoint <= run.last) return run.upper + (codePoint - run.first);
    return codePoint;
}

std::string UpperCaseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t codePoint = NextCodePoint(text, pos);
        const char32_t upper = UpperCaseCodePoint(codePoint);
        // Copying the original bytes keeps malformed bytes as they were.
        if (upper == codePoint)
            out.append(text.substr(start, pos - start));
        else
            AppendUtf8(out, upper);
    }
    return out;
}

std::strong_ordering CompareTextIgnoreCase(std::string_view a, std::string_view b) {
    // UTF-8 orders by code point exactly as it orders by bytes, so comparing
    // the folded code points gives the byte order of the folded texts.
    std::size_t posA = 0;
    std::size_t posB = 0;
    while (posA < a.size() && posB < b.size()) {
        const char32_t upperA = UpperCaseCodePoint(NextCodePoint(a, posA));
        const char32_t upperB = UpperCaseCodePoint(NextCodePoint(b, posB));
        if (upperA != upperB) return upperA <=> upperB;
    }
    // The shorter text, when it is a prefix of the other, comes first.
    return (posA < a.size()) <=> (posB < b.size());
}

}  // namespace morivo
