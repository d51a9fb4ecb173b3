/*
 * Captures error output at two levels: CerrCapture swaps the buffer of std::cerr, StderrCapture
 * takes the whole stream through GoogleTest.
 */
#include "support/StderrCapture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

namespace testsupport {

namespace {

int& captureDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

CerrCapture::CerrCapture() : saved(std::cerr.rdbuf(buffer.rdbuf())) {}

CerrCapture::~CerrCapture() { std::cerr.rdbuf(saved); }

StderrCapture::StderrCapture() {
    // GoogleTest allows one stderr capture at a time, so only the step from depth 0 to 1 starts
    // one.
    if (captureDepth()++ == 0) {
        outermost = true;
        std::cerr.flush();
        std::fflush(stderr);
        testing::internal::CaptureStderr();
    }
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    // The destructor calls this again after an explicit finish; the depth must drop once per
    // object.
    if (finished) return captured;
    finished = true;
    --captureDepth();
    if (outermost) {
        std::cerr.flush();
        std::fflush(stderr);
        captured = testing::internal::GetCapturedStderr();
    }
    return captured;
}

}  // namespace testsupport
