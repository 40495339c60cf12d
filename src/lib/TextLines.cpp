#include "lib/TextLines.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "lib/AtomicFile.h"
#include "lib/Cp932Codec.h"

namespace morivo {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), path);
    return bytes;
}

std::vector<std::string> ReadTextFileLines(const std::string& path) {
    return SplitLines(DecodeCp932(ReadFileBytes(path)));
}

void WriteTextFileLines(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileAtomically(path, EncodeCp932(JoinLinesCrLf(lines)));
}

}  // namespace morivo
