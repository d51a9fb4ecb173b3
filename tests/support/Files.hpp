#pragma once

// Whole files in and out, creating the folders on the way.

#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// The lines of a text, without their line breaks.
std::vector<std::string> linesOf(const std::string& text);
// A picture of one colour; false when it could not be written.
bool writePicture(const std::filesystem::path& file, sf::Color colour, unsigned width = 96,
                  unsigned height = 96);

}  // namespace testsupport
