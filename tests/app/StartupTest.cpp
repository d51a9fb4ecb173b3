// Start-up and exit of the whole game in a separate process: exit status 0,
// no audio errors at exit, and every asset found.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct ChildRun {
    int status = -1;
    std::string err;
};

ChildRun runExitCheck(const std::filesystem::path& profile) {
    std::filesystem::create_directories(profile / "Zarvi");
    std::ofstream(profile / "Zarvi" / "zarvi.cfg") << "fullscreen=0\n";
    const std::filesystem::path errFile = profile / "stderr.txt";
    const std::string cmd = "APPDATA='" + profile.string() + "' '" + ZARVI_EXIT_CHECK + "' 2>'" +
                            errFile.string() + "'";
    ChildRun r;
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

}  // namespace

TEST(StartupTest, PlaysAndExitsCleanly) {
    const auto profile =
        std::filesystem::temp_directory_path() / ("zarvi-startup-" + std::to_string(::getpid()));
    ChildRun r = runExitCheck(profile);
    std::filesystem::remove_all(profile);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("AL lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("OpenAL error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Failed to load"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[icon] FAILED"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[icon] setIcon called, size=32x32 center alpha="), std::string::npos)
        << r.err;
}
