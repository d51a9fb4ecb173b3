// Whole-process checks: a fresh program loads the game's audio, plays the
// title music (an MP3) and ends like the game does. It must exit with status
// 0 and write nothing to the error stream, with OpenAL's silent "null"
// device as well as with its "wave" device, which records what is really
// played into a WAV file that is then checked for sound. Without any device
// it must still run, with one line saying so.

#include "AudioTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace audiotest;

namespace {

// An OpenAL Soft configuration that mixes to the WAV file `captured`
// (16-bit stereo at 44.1 kHz) instead of a sound card.
void writeWaveConfig(const fs::path& config, const fs::path& captured) {
    writeText(config, "[general]\n"
                      "drivers = wave\n"
                      "channels = stereo\n"
                      "sample-type = int16\n"
                      "frequency = 44100\n"
                      "[wave]\n"
                      "file = " +
                          captured.string() + "\n");
}

struct ProbeResult {
    int exitStatus = -1;  // -1: did not exit normally
    std::string errors;
};

// Runs the probe program in `folder` with the given variables replacing
// the audio- and profile-related ones of this process.
ProbeResult runProbe(const fs::path& folder, const std::string& mode,
                     const std::vector<std::string>& variables, const std::string& count = "1") {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string item = *entry;
        const std::string name = item.substr(0, item.find('='));
        if (name.rfind("ALSOFT_", 0) == 0 || name == "APPDATA" || name == "USERPROFILE") continue;
        env.push_back(item);
    }
    env.insert(env.end(), variables.begin(), variables.end());

    const std::string program = ZARVI_AUDIO_PROBE;
    const std::string seconds = count;
    const std::string errorsFile = (folder / "stderr.txt").string();
    const std::string outputFile = (folder / "stdout.txt").string();
    const std::string workDir = folder.string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()),
                               const_cast<char*>(seconds.c_str()), nullptr};
    std::vector<char*> envp;
    for (std::string& item : env) envp.push_back(item.data());
    envp.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || out < 0 || ::chdir(workDir.c_str()) != 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0)
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ProbeResult result;
    if (child < 0) return result;
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    result.errors = readText(errorsFile);
    return result;
}

struct Wave {
    bool finished = false;  // the sizes in the header were filled in
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

Wave readWave(const fs::path& file) {
    Wave wave;
    const std::string bytes = readText(file);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return wave;
    wave.finished = le32(bytes, 4) == bytes.size() - 8;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            wave.channels = le16(bytes, body + 2);
            wave.rate = le32(bytes, body + 4);
            wave.bits = le16(bytes, body + 14);
        } else if (id == "data") {
            wave.finished = wave.finished && body + size == bytes.size();
            size = std::min(size, bytes.size() - body);
            if (wave.bits == 16) {
                wave.samples.resize(size / 2);
                std::memcpy(wave.samples.data(), bytes.data() + body, wave.samples.size() * 2);
            }
        }
        at = body + size + (size & 1);
    }
    return wave;
}

struct ProbeCase {
    const char* name;
    const char* mode;    // "release": free the audio before returning; "static": leave it to exit
    const char* device;  // "null", "wave" (records to a file) or "none" (no usable driver)
    bool withSounds;
    const char* expectedErrors;
};

std::ostream& operator<<(std::ostream& out, const ProbeCase& c) { return out << c.name; }

const ProbeCase kProbeCases[] = {
    {"NullDeviceReleased", "release", "null", true, ""},
    {"NullDeviceLeftToExit", "static", "null", true, ""},
    {"NullDeviceNoSoundFiles", "release", "null", false, kMissingSoundLines},
    {"WaveDeviceReleased", "release", "wave", true, ""},
    {"WaveDeviceLeftToExit", "static", "wave", true, ""},
    // Without any audio device SFML would fail every OpenAL call, each
    // with an error message; the game says so once and stays silent.
    {"NoAudioDevice", "release", "none", true, "Failed to open the audio device\n"},
    {"NoAudioDeviceLeftToExit", "static", "none", true, "Failed to open the audio device\n"},
};

class AudioProcess : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(AudioProcess, PlaysAndExitsCleanly) {
    const ProbeCase& c = GetParam();
    TempDir folder;
    if (c.withSounds) {
        ASSERT_NO_FATAL_FAILURE(writeGameSounds(folder.path));
    }

    std::vector<std::string> variables = {"APPDATA=" + (folder / "appdata").string()};
    const fs::path captured = folder / "out.wav";
    const bool waveDevice = std::string(c.device) == "wave";
    if (waveDevice) {
        writeWaveConfig(folder / "alsoft.conf", captured);
        variables.push_back("ALSOFT_CONF=" + (folder / "alsoft.conf").string());
    } else if (std::string(c.device) == "null") {
        variables.push_back("ALSOFT_DRIVERS=null");
    } else {
        variables.push_back("ALSOFT_DRIVERS=no-such-driver");
    }

    const ProbeResult result = runProbe(folder.path, c.mode, variables);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.errors, c.expectedErrors);
    if (!waveDevice) return;

    // The title music is a 330 Hz tone, played at the default volume 35.
    const Wave wave = readWave(captured);
    EXPECT_TRUE(wave.finished);
    ASSERT_EQ(wave.bits, 16u);
    ASSERT_EQ(wave.channels, 2u);
    ASSERT_GT(wave.rate, 0u);
    const std::size_t frames = wave.samples.size() / wave.channels;
    EXPECT_GE(frames, wave.rate / 2);

    // Rising crossings counted with some hysteresis, so that the dither in
    // quiet stretches does not count.
    const int threshold = 330;
    double energy = 0.0;
    std::size_t rising = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    int side = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const int left = wave.samples[f * 2];
        energy += (left / 32768.0) * (left / 32768.0);
        if (side <= 0 && left > threshold) {
            if (rising == 0) first = f;
            last = f;
            ++rising;
            side = 1;
        } else if (side >= 0 && left < -threshold) {
            side = -1;
        }
    }
    const double rms = std::sqrt(energy / double(std::max<std::size_t>(frames, 1)));
    EXPECT_GT(rms, 0.01) << "captured audio is silent";
    ASSERT_GT(rising, 10u);
    const double frequency = double(rising - 1) * wave.rate / double(last - first);
    EXPECT_NEAR(frequency, 330.0, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Runs, AudioProcess, ::testing::ValuesIn(kProbeCases),
                         [](const ::testing::TestParamInfo<ProbeCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Ten different effects of the game started in one frame at effect volume
// 100, over the fields music, three times: what OpenAL mixes stays at or
// below -1 dBFS. Played from the generated files, captured by the wave
// device.
class StackedEffects : public ::testing::TestWithParam<int> {};

TEST_P(StackedEffects, StayAtOrBelowMinusOneDbfs) {
    const int musicVolume = GetParam();
    TempDir folder;
    const fs::path generated = fs::path(ZARVI_BINARY_DIR) / assets::kFolder;
    ASSERT_TRUE(fs::is_directory(generated / assets::kSoundsFolder));
    fs::create_directory_symlink(generated, folder / assets::kFolder);
    writeText(folder / "appdata" / "Zarvi" / "zarvi.cfg",
              "music_volume=" + std::to_string(musicVolume) + "\nsfx_volume=100\n");
    const fs::path captured = folder / "out.wav";
    writeWaveConfig(folder / "alsoft.conf", captured);
    const ProbeResult result = runProbe(folder.path, "burst",
                                        {"APPDATA=" + (folder / "appdata").string(),
                                         "ALSOFT_CONF=" + (folder / "alsoft.conf").string()},
                                        "3");
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.errors, "");

    const Wave wave = readWave(captured);
    ASSERT_EQ(wave.bits, 16u);
    ASSERT_GT(wave.samples.size(), 44100u * 2u * 4u) << "the capture is too short";
    int peak = 0;
    for (std::int16_t s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    const double dbfs = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
    std::cout << "[figure] ten effects at volume 100 over music at " << musicVolume << ": peak "
              << dbfs << " dBFS\n";
    EXPECT_LE(dbfs, -1.0);
    // And the effects are still heard: well above the music's own level.
    EXPECT_GT(dbfs, -12.0);
}

// The default music volume, and louder music still.
INSTANTIATE_TEST_SUITE_P(MusicVolumes, StackedEffects, ::testing::Values(35, 60));

}  // namespace
