// The progress file: what the game writes reads back the same; a file that
// is cut short, corrupt, of another version, not a regular file or not
// readable is refused whole, with one line naming the file and the fault.
#include "gameplay/Progress.hpp"
#include "app/ProfileFiles.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Writes to memory instead of a file, so the text can be compared byte for byte and fed straight
// back to readText.
std::string written(const Progress& progress) {
    std::ostringstream out;
    EXPECT_TRUE(progress.write(out));
    return out.str();
}

struct Reading {
    std::optional<Progress> progress;
    std::string problem;
};

// Keeps the parsed result together with the message that Progress::read hands back through its
// second argument, so a test can check both.
Reading readText(const std::string& text) {
    std::istringstream in(text);
    Reading reading;
    reading.progress = Progress::read(in, reading.problem);
    return reading;
}

// Every number differs from its neighbours where it matters, so swapped fields would show. The
// items are in the order speed, ghost, heart, weed, and the mode stays at its default, which is
// written as classic.
Progress sample() {
    Progress p;
    p.level = 3;
    p.hearts = 4;
    p.maxHearts = 7;
    p.gun = true;
    p.shells = 12;
    p.items = {1, 0, 2, 5};
    return p;
}

const char* const kSampleText = "zarvi-progress 1\n"
                                "level=3\n"
                                "hearts=4\n"
                                "max_hearts=7\n"
                                "gun=1\n"
                                "shells=12\n"
                                "item_speed=1\n"
                                "item_ghost=0\n"
                                "item_heart=2\n"
                                "item_weed=5\n"
                                "mode=classic\n"
                                "end\n";

// The sample text with one line replaced (or, with "", dropped).
std::string sampleWith(const std::string& line, const std::string& replacement) {
    std::string text = kSampleText;
    // The search takes the first match and is not tied to the start of a line: "hearts=7" would be
    // found inside "max_hearts=7". Pass text that is unique in the sample. If nothing matches, the
    // check below fails and replace then throws std::out_of_range.
    const std::string::size_type at = text.find(line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    text.replace(at, line.size() + 1, replacement.empty() ? "" : replacement + "\n");
    return text;
}

// A stream whose reading fails part of the way, as a file on a failing disk.
class FailingBuffer : public std::streambuf {
protected:
    // The input functions of std::istream catch what a buffer throws and set badbit, so the reader
    // sees a stream gone bad and no exception.
    int_type underflow() override { throw std::runtime_error("read error"); }
};

class FailingStream : public std::istream {
public:
    FailingStream() : std::istream(&buffer) {}

private:
    FailingBuffer buffer;
};

}  // namespace

TEST(ProgressFile, WhatIsWrittenReadsBackTheSame) {
    EXPECT_EQ(written(sample()), kSampleText);
    Progress fresh;
    // Takes the values to the ends of their ranges: the lowest level that can be saved, the most
    // hearts, the largest 32-bit int for shells and 9999 of each item.
    Progress full = sample();
    full.level = 2;
    full.hearts = 10;
    full.maxHearts = 10;
    full.shells = 2147483647;
    full.items = {9999, 9999, 9999, 9999};
    Progress noGun = sample();
    noGun.gun = false;
    noGun.shells = 0;
    Progress relaxed = sample();
    relaxed.mode = PlayMode::Relaxed;
    for (const Progress& p : {fresh, sample(), full, noGun, relaxed}) {
        const Reading back = readText(written(p));
        ASSERT_TRUE(back.progress) << back.problem;
        EXPECT_EQ(*back.progress, p) << written(p);
        EXPECT_EQ(back.problem, "");
    }
    // Lines in another order, blanks around names and values, CRLF line
    // ends, blank lines, no line break after "end": the same progress.
    const std::string loose = "zarvi-progress 1\r\nmode = classic\r\n\r\nitem_weed=5\r\n"
                              "item_heart=2\nitem_ghost=0\nitem_speed=1\n  shells=12\t\n"
                              "gun=1\nmax_hearts=7\nhearts=4\nlevel=3\nend";
    // The header still comes first and "end" last; what lies between may stand in any order.
    const Reading back = readText(loose);
    ASSERT_TRUE(back.progress) << back.problem;
    EXPECT_EQ(*back.progress, sample());
}

TEST(ProgressFile, AFileCutShortAnywhereIsRefused) {
    const std::string text = kSampleText;
    // Only the last line break may go.
    for (std::size_t size = 0; size + 1 < text.size(); ++size) {
        // The last size tried is two below the full length, which leaves "en" at the end. One
        // character more completes "end" without its line break, and that is the cut accepted
        // after the loop.
        const Reading reading = readText(text.substr(0, size));
        EXPECT_FALSE(reading.progress) << "cut at " << size;
        EXPECT_NE(reading.problem, "") << "cut at " << size;
    }
    EXPECT_TRUE(readText(text.substr(0, text.size() - 1)).progress);
}

// The messages also pin down the order of the checks. A file of another version is refused for its
// version, though it lacks most entries as well. A fault in one entry names its line, while a
// missing entry or hearts above max_hearts belongs to no single line and gives no number.
TEST(ProgressFile, OneBadLineMakesTheWholeFileBad) {
    struct Case {
        std::string text;
        // The expected text is the start of the message; some cases leave out the closing part
        // that quotes the bad value.
        const char* problem;
    };
    const Case cases[] = {
        {"", "it is empty"},
        {"zarvi-progress 2\nlevel=2\nend\n",
         "it is of format version 2; this game reads version 1"},
        {"zarvi-progress 0\n", "it is of format version 0; this game reads version 1"},
        {"zarvi-progress one\n", "line 1: the format version \"one\" is not a number"},
        {"# Zarvi options\ngame_speed=100\n",
         "line 1 is \"# Zarvi options\", not \"zarvi-progress 1\": not a progress file"},
        {std::string("zarvi-progress 1\nlevel=2") + '\0' + "\nend\n", "it holds a zero byte"},
        {std::string(5000, 'x'), "it is larger than 4096 bytes"},
        {"\x89PNG\r\n\x1a\n\x01\x02", "line 1 is \"?PNG\", not \"zarvi-progress 1\": not a "
                                      "progress file"},
        {sampleWith("level=3", "level=1"),
         "line 2: level takes a whole number from 2 to 3, not \"1\""},
        {sampleWith("level=3", "level=4"),
         "line 2: level takes a whole number from 2 to 3, not \"4\""},
        {sampleWith("level=3", "level=3x"),
         "line 2: level takes a whole number from 2 to 3, not \"3x\""},
        {sampleWith("level=3", "level="),
         "line 2: level takes a whole number from 2 to 3, not \"\""},
        {sampleWith("hearts=4", "hearts=0"), "line 3: hearts takes a whole number from 1 to 10"},
        {sampleWith("hearts=4", "hearts=8"), "hearts (8) is more than max_hearts (7)"},
        {sampleWith("max_hearts=7", "max_hearts=11"),
         "line 4: max_hearts takes a whole number from 5 to 10"},
        {sampleWith("gun=1", "gun=yes"),
         "line 5: gun takes a whole number from 0 to 1, not \"yes\""},
        {sampleWith("shells=12", "shells=-1"),
         "line 6: shells takes a whole number from 0 up, not \"-1\""},
        {sampleWith("shells=12", "shells=2147483648"),
         "line 6: shells takes a whole number from 0 up"},
        {sampleWith("shells=12", "shells=1.5"), "line 6: shells takes a whole number from 0 up"},
        {sampleWith("item_weed=5", "item_weed=10000"),
         "line 10: item_weed takes a whole number from 0 to 9999"},
        {sampleWith("mode=classic", "mode=easy"),
         "line 11: mode takes classic or relaxed, not \"easy\""},
        {sampleWith("gun=1", "gun=1\ngun=0"), "line 6: gun is already given on line 5"},
        {sampleWith("gun=1", "gun=1\nmode=classic"), "line 12: mode is already given on line 6"},
        {sampleWith("gun=1", "gun=1\nlives=3"), "line 6: unknown entry \"lives\""},
        {sampleWith("gun=1", "gun=1\ngarbage"), "line 6: \"garbage\" is not a \"name=value\" line"},
        {sampleWith("gun=1", ""), "it has no gun line"},
        {sampleWith("mode=classic", ""), "it has no mode line"},
        {sampleWith("end", ""), "it has no \"end\" line: the file was cut short"},
        {std::string(kSampleText) + "level=2\n",
         "line 13: \"level=2\" after the \"end\" line of line 12"},
    };
    for (const Case& c : cases) {
        const Reading reading = readText(c.text);
        EXPECT_FALSE(reading.progress) << c.text;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text.
        EXPECT_EQ(reading.problem.rfind(c.problem, 0), 0u)
            << "got \"" << reading.problem << "\", expected \"" << c.problem << "\"";
    }
}

// Whatever is wrong, the game says so in one line naming the file, offers no
// saved run, never waits on the file and leaves it where it is.
TEST(ProgressFile, BadFilesAreReportedInOneLineAndNotUsed) {
    testsupport::TempDir dir;
    const std::string file = dir.file("progress.cfg");
    // This helper and the two after it put their fault at the same path and return it, so the
    // message can be compared with the name of the file.
    const auto fileOf = [&](const std::string& text) {
        testsupport::writeText(file, text);
        return file;
    };
    const auto folder = [&] {
        fs::create_directories(file);
        return file;
    };
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. The loader therefore has to look at the kind of file before opening it, or this
    // test would hang.
    const auto pipe = [&] {
        EXPECT_EQ(mkfifo(file.c_str(), 0600), 0);
        return file;
    };
    // A null stream stands for a failed open. Replacing the opener gives this result even for a
    // user whom file permissions would not stop.
    const Progress::Opener unopenable = [](const std::string&) {
        return std::unique_ptr<std::istream>();
    };
    // Here the open succeeds and the first read fails, which has to give a message different from
    // that of a failed open.
    const Progress::Opener failing = [](const std::string&) {
        return std::unique_ptr<std::istream>(new FailingStream());
    };
    struct Case {
        const char* what;
        // A function, not a finished path: all but the device case share one file name, so each
        // fault can be set up only when its turn comes.
        std::function<std::string()> make;
        Progress::Opener open;
        const char* problem;
    };
    // The first 60 characters end in "shells=", with its value gone. The message is still about
    // the missing "end" line, so that check comes before the entries are judged.
    const Case cases[] = {
        {"truncated", [&] { return fileOf(std::string(kSampleText).substr(0, 60)); },
         Progress::fileOpener(), "it has no \"end\" line: the file was cut short"},
        {"corrupt", [&] { return fileOf(sampleWith("shells=12", "shells=twelve")); },
         Progress::fileOpener(), "line 6: shells takes a whole number from 0 up, not \"twelve\""},
        {"other version", [&] { return fileOf("zarvi-progress 7\nlevel=9\n"); },
         Progress::fileOpener(), "it is of format version 7; this game reads version 1"},
        {"folder", folder, Progress::fileOpener(), "it is not a regular file"},
        {"pipe", pipe, Progress::fileOpener(), "it is not a regular file"},
        {"device", [] { return std::string("/dev/null"); }, Progress::fileOpener(),
         "it is not a regular file"},
        {"unopenable", [&] { return fileOf(kSampleText); }, unopenable, "it could not be opened"},
        {"read error", [&] { return fileOf(kSampleText); }, failing, "it could not be read"},
    };
    for (const Case& c : cases) {
        // Clears away whatever the previous case left, be it file, folder or pipe; mkfifo fails if
        // the name is taken.
        fs::remove_all(file);
        const std::string path = c.make();
        // Starts after the fault is set up and anew for each case, so the exact comparison below
        // also proves that load printed nothing beyond its one line.
        testsupport::CerrCapture capture;
        EXPECT_FALSE(Progress::load(path, c.open)) << c.what;
        EXPECT_EQ(capture.text(),
                  "Zarvi: " + path + ": " + c.problem + "; no CONTINUE on the title\n")
            << c.what;
        // symlink_status looks at the directory entry without opening it, so asking about the pipe
        // cannot block.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << c.what;  // left where it was
    }
}

TEST(ProgressFile, SavedThroughATemporaryFileAndRemovedOnlyWhenAFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("Zarvi/progress.cfg");
    testsupport::CerrCapture capture;
    EXPECT_FALSE(Progress::load(path));  // no file: nothing offered, nothing said
    ASSERT_TRUE(sample().save(path));
    EXPECT_EQ(testsupport::readText(path), kSampleText);
    // The temporary name must be gone after a successful save.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // load returns an optional, and an empty one never equals a value, so this also checks that
    // something was loaded.
    EXPECT_EQ(Progress::load(path), sample());
    EXPECT_TRUE(Progress::remove(path));
    EXPECT_FALSE(fs::exists(path));
    // A missing file counts as removed, so callers need not check for it first.
    EXPECT_TRUE(Progress::remove(path));  // nothing to remove
    EXPECT_EQ(capture.text(), "");

    // A folder where the file should be is neither written over nor removed.
    fs::create_directories(path);
    EXPECT_FALSE(sample().save(path));
    // The capture was still empty just above, so this whole text comes from the one failed save.
    EXPECT_EQ(capture.text(), "Zarvi: could not write progress to " + path + "\n");
    // The folder is empty, and std::filesystem::remove deletes empty folders as well as files, so
    // the kind has to be checked before removing. The return value is left open here; what counts
    // is that the folder survives.
    Progress::remove(path);
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(ProgressFile, LiesBesideTheSettingsFile) {
    struct Case {
        std::optional<std::string> appData, userProfile;
        std::string file;
    };
    // APPDATA is preferred, then USERPROFILE, where the name gains a leading dot, and with neither
    // set the file is relative to the working folder. In that last case the parent path is empty,
    // so the settings file must be a bare name too.
    const Case cases[] = {
        {"/p", "/u", "/p/Zarvi/progress.cfg"},
        {std::nullopt, "/u", "/u/.zarvi-progress.cfg"},
        {std::nullopt, std::nullopt, "zarvi-progress.cfg"},
    };
    for (const Case& c : cases) {
        testsupport::ScopedEnv appData("APPDATA", c.appData);
        testsupport::ScopedEnv userProfile("USERPROFILE", c.userProfile);
        EXPECT_EQ(profilefiles::progressFile(), c.file);
        EXPECT_EQ(fs::path(profilefiles::progressFile()).parent_path(),
                  fs::path(profilefiles::settingsFile()).parent_path());
    }
}
