// A library for LD_PRELOAD that counts the graphics and audio objects a
// process holds: every sf::Texture, sf::SoundBuffer and sf::SoundSource (the
// base of sf::Sound and sf::Music, one OpenAL source, "voice", each). It
// stands in front of their constructors and destructors, counts, and calls
// the library's own.
//
// On SIGUSR1 it appends one line to the file named by ZARVI_COUNTS_FILE:
//   textures=N buffers=N sources=N
// with the numbers alive at that moment. The resource check reads these
// lines from the running game between restarts.
//
// The symbols are the Itanium C++ names of the library's functions (complete
// and base object constructors and destructors share one body there, so both
// names are covered).
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<long> gTextures{0};
std::atomic<long> gBuffers{0};
std::atomic<long> gSources{0};

using ThisFn = void (*)(void*);
using CopyFn = void (*)(void*, const void*);

template <typename Fn>
Fn real(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) std::abort();
    return reinterpret_cast<Fn>(symbol);
}

// Async-signal-safe: digits into `out`, returns the new end.
char* appendNumber(char* out, long value) {
    char digits[24];
    int n = 0;
    bool negative = value < 0;
    unsigned long v =
        negative ? static_cast<unsigned long>(-value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    return out;
}

char* appendText(char* out, const char* text) {
    while (*text) *out++ = *text++;
    return out;
}

void report(int) {
    const char* path = std::getenv("ZARVI_COUNTS_FILE");
    if (!path) return;
    char line[128];
    char* p = appendText(line, "textures=");
    p = appendNumber(p, gTextures.load());
    p = appendText(p, " buffers=");
    p = appendNumber(p, gBuffers.load());
    p = appendText(p, " sources=");
    p = appendNumber(p, gSources.load());
    *p++ = '\n';
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    ssize_t written = write(fd, line, static_cast<size_t>(p - line));
    (void)written;
    close(fd);
}

__attribute__((constructor)) void installReporter() {
    struct sigaction action {};
    action.sa_handler = report;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace

#define COUNT_DEFAULT(symbol, counter, step)                                                       \
    extern "C" void symbol(void* self) {                                                           \
        static const ThisFn next = real<ThisFn>(#symbol);                                          \
        next(self);                                                                                \
        counter += step;                                                                           \
    }
#define COUNT_COPY(symbol, counter)                                                                \
    extern "C" void symbol(void* self, const void* other) {                                        \
        static const CopyFn next = real<CopyFn>(#symbol);                                          \
        next(self, other);                                                                         \
        counter += 1;                                                                              \
    }

// One class: its default and copy constructors and its destructor, under
// both of their names. `mangled` is the class's part of the name.
#define COUNT_CLASS(mangled, counter)                                                              \
    COUNT_DEFAULT(_ZN2sf##mangled##C1Ev, counter, 1)                                               \
    COUNT_DEFAULT(_ZN2sf##mangled##C2Ev, counter, 1)                                               \
    COUNT_COPY(_ZN2sf##mangled##C1ERKS0_, counter)                                                 \
    COUNT_COPY(_ZN2sf##mangled##C2ERKS0_, counter)                                                 \
    COUNT_DEFAULT(_ZN2sf##mangled##D1Ev, counter, -1)                                              \
    COUNT_DEFAULT(_ZN2sf##mangled##D2Ev, counter, -1)

COUNT_CLASS(7Texture, gTextures)
COUNT_CLASS(11SoundBuffer, gBuffers)
// sf::SoundSource lies under every sf::Sound and sf::Music.
COUNT_CLASS(11SoundSource, gSources)
