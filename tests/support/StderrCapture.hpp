#pragma once

// Catching what a test's code writes to the standard error stream.

#include <sstream>
#include <streambuf>
#include <string>

namespace testsupport {

// Collects what is written through std::cerr while alive (not what the
// graphics or audio library writes straight to the stream underneath).
class CerrCapture {
public:
    CerrCapture();
    ~CerrCapture();
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;

    std::string text() const { return buffer.str(); }

private:
    std::ostringstream buffer;
    std::streambuf* saved;
};

// Collects everything that reaches the process's error stream (file
// descriptor 2) while alive: std::cerr and the libraries alike. Captures
// nest; only the outermost one collects, the inner ones see "".
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and returns what was written; later calls return the
    // same text.
    std::string finish();

private:
    bool outermost = false;
    bool finished = false;
    std::string captured;
};

// Swallows what is written to the error stream while alive.
using QuietStderr = StderrCapture;

}  // namespace testsupport
