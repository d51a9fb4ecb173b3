#include "Audio.hpp"
namespace audio { bool writeAll(const std::string&) { return true; } }
