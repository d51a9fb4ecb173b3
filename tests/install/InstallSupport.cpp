/*
 * Runs the build's install step into a temporary folder and drives the installed programs from
 * outside. Short commands go through run, which waits and collects their output, while XServer and
 * Background fork a child, keep its process id and end it through endProcess. Text placed in a
 * command line as one word is first quoted by shellWord. To test a window, start an XServer, check
 * running(), start the program on that display and then wait for its window by title.
 */
#include "install/InstallSupport.hpp"

#include "support/Files.hpp"

#include <csignal>
#include <cstdio>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace installtest {

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens the string again. The text it's becomes 'it'\''s'.
std::string shellWord(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

CommandResult run(const std::string& command) {
    CommandResult r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads to the end before closing, since a command with much output would otherwise stall on a
    // full pipe or be cut off.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        r.output.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The folder is declared before the result in the class, so it already exists when this
// initializer uses its path.
Install::Install()
    : result(run(shellWord(ZARVI_CMAKE_COMMAND) + " --install " + shellWord(ZARVI_BINARY_DIR) +
                 " --prefix " + shellWord(dir.path.string()))) {}

std::string desktopValue(const fs::path& file, const std::string& key) {
    std::istringstream in(testsupport::readText(file));
    bool inEntry = false;
    for (std::string line; std::getline(in, line);) {
        // Each group header switches the flag on or off, so the same key in another group is
        // passed over. Comparing with the "=" included keeps Name from matching "Name[de]=".
        if (!line.empty() && line[0] == '[') inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

namespace {

// Sends SIGTERM, and SIGKILL if the process is still there after 5 s.
void endProcess(pid_t pid) {
    // kill treats 0 as the caller's own process group and -1 as every process it may signal, so
    // such values must never get that far.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    // waitpid gives 0 while the child still runs; its id once reaped, or -1 if there is no such
    // child, both end the wait.
    if (waitFor(5.0, [&] { return ::waitpid(pid, &status, WNOHANG) != 0; })) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

}  // namespace

XServer::XServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: the server must not start over when its last client
        // leaves (the game's display check connects and disconnects before
        // the window opens).
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes the display number it chose, then a line break.
    std::string number;
    // The parent has closed its write end by now, so if Xvfb fails to start, the read reports end
    // of file at once. Otherwise each character may take up to 10 s; a timeout leaves whatever has
    // been read, and an empty number means running() is false.
    pollfd waitRead{fds[0], POLLIN, 0};
    while (pid > 0 && ::poll(&waitRead, 1, 10000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) display = ":" + number;
}

XServer::~XServer() { endProcess(pid); }

CommandResult XServer::xdotool(const std::string& arguments) const {
    return run("DISPLAY=" + display + " xdotool " + arguments);
}

std::string XServer::waitForWindow(const std::string& title, double seconds) const {
    std::string id;
    waitFor(seconds, [&] {
        const CommandResult r =
            xdotool("search --onlyvisible --name " + shellWord("^" + title + "$"));
        // Several windows may match, one id per line, and the first is taken. Error text lands in
        // the same output, so the id counts only if the exit status is 0 too.
        id = r.output.substr(0, r.output.find('\n'));
        return r.status == 0 && !id.empty();
    });
    return id;
}

Background::Background(const std::string& commandLine, const fs::path& outputFile) {
    pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

Background::~Background() { stop(); }

bool Background::alive() const {
    int status = 0;
    // A nonzero result means the child has been reaped or is gone. The id is dropped then, because
    // the system may give it to another process that stop would otherwise signal.
    if (pid > 0 && ::waitpid(pid, &status, WNOHANG) != 0) pid = -1;
    return pid > 0;
}

fs::path Background::workingDir() const {
    std::error_code ec;
    // Once the process has ended the id is -1 and no such /proc entry exists, so the error code is
    // set and the result is an empty path.
    fs::path cwd = fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec);
    return ec ? fs::path() : cwd;
}

void Background::stop() {
    endProcess(pid);
    // With the id cleared, a second stop, such as the one in the destructor, does nothing.
    pid = -1;
}

}  // namespace installtest
