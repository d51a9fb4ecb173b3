/*
 * Moves whole files to and from memory in binary mode, so line endings and bytes pass through
 * unchanged. The writers share makeParent, which creates missing folders first. A file that cannot
 * be opened reads as empty, the same as an empty file.
 */
#include "support/Files.hpp"

#include <SFML/Graphics/Image.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

void makeParent(const fs::path& file) {
    std::error_code ignored;
    // A bare name such as "a.txt" has no parent path, and creating an empty path would fail.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
}

}  // namespace

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line break adds no extra line: "a\nb\n" gives "a" and "b", while an empty line in
    // the middle is kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& file, const std::string& text) {
    makeParent(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    makeParent(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

bool writePicture(const fs::path& file, sf::Color colour, unsigned width, unsigned height) {
    makeParent(file);
    sf::Image image;
    image.create(width, height, colour);
    return image.saveToFile(file.string());
}

}  // namespace testsupport
