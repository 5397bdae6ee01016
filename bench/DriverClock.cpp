/*
 * Defines functions with the names of GL, fsync and file-opening calls, which stand in front of
 * the real ones, take their measurements and pass the call on. The GL fronts add CPU time to the
 * calling thread's driver total, and many also tell the recorder what was asked; fsync has a total
 * of its own, and opens for reading are counted. Nothing here sets the totals back, so a stretch
 * is measured as the difference between two readings.
 */
#include "DriverClock.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "GLRecorder.h"

namespace bench {

namespace {

// One total per thread, so adding needs no lock, but a reader sees only the time of the thread it
// runs on. The times of a GL thread have to be read on that thread.
thread_local double tDriver = 0.0;
thread_local double tFlush = 0.0;
// Shared by all threads, unlike the times, since files may be opened on any of them.
std::atomic<uint64_t> gReads{0};

double now()
{
    timespec t{};
    // Counts the time this thread spent on a processor. Sleeping or waiting inside a call adds
    // nothing, nor does work that a driver hands to threads of its own.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename F>
F real(const char* name)
{
    // RTLD_NEXT searches the libraries loaded after the object that holds this code. An ordinary
    // lookup by name could find the front itself, which would then call itself without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Adds the CPU time of one call to `total`.
struct Timed {
    explicit Timed(double& total) : total_(total), start_(now()) {}
    // Runs after the return expression of a front has been evaluated, so the real call lies inside
    // the measured span.
    ~Timed() { total_ += now() - start_; }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;
    double& total_;
    double start_;
};

// The game's and the engine's files, not the system's own.
void countRead(const char* path, bool forWriting)
{
    if (forWriting || !path)
        return;
    // Compared as prefixes: "/lib" has no closing slash and so covers "/lib64/" too. A relative
    // path matches none of them and is counted.
    for (const char* system : {"/proc/", "/sys/", "/dev/", "/usr/", "/etc/", "/lib"}) {
        if (std::strncmp(path, system, std::strlen(system)) == 0)
            return;
    }
    gReads.fetch_add(1, std::memory_order_relaxed);
}

bool writes(int flags)
{
    // The access mode is a small number and not a set of flags, with O_RDONLY being 0, so it has
    // to be masked out and compared. Opening for both reading and writing counts as writing, and
    // directories are put with it to keep them out of the read count.
    return (flags & O_ACCMODE) != O_RDONLY || (flags & O_DIRECTORY) != 0;
}

} // namespace

double threadCpuSeconds()
{
    return now();
}

double driverCpuSeconds()
{
    return tDriver;
}

double flushCpuSeconds()
{
    return tFlush;
}

uint64_t filesOpenedForReading()
{
    return gReads.load(std::memory_order_relaxed);
}

} // namespace bench

// --- the fronts ---

namespace {
using Call = bench::RecordedState::Call;
// Brings GL's enums, masks and booleans to the one 32-bit type the recorder takes, whatever their
// number.
template <typename... Args>
void seen(Call call, Args... args)
{
    bench::gl_seen::setState(call, static_cast<uint32_t>(args)...);
}
} // namespace

// Can stand ahead of SEEN_GL because a macro is expanded where it is used, not where it is
// defined. The (void)0 fills the place of the recorder call with a statement that does nothing.
#define TIMED_GL(ret, name, params, args) SEEN_GL(ret, name, params, args, (void)0)

// The same, telling the recorder first what the call asks for (in the driver's time: the
// recorder is the bench's, not the game's).
#define SEEN_GL(ret, name, params, args, seen)                                                               \
    extern "C" ret name params                                                                               \
    {                                                                                                        \
        static const auto call = bench::real<ret(*) params>(#name);                                          \
        const bench::Timed timed(bench::tDriver);                                                            \
        seen;                                                                                                \
        return call args;                                                                                    \
    }

// Each of these lines defines a complete GL function. The real address is looked up on the first
// call and before the timer starts, so that search stays out of the driver's time. The recorder is
// told next, ahead of the real call, and a deleted texture, for one, still exists when it hears of
// it. The parameters need names because both the recorder's expression and the forwarded call use
// them.
SEEN_GL(void, glDrawElements, (GLenum m, GLsizei c, GLenum t, const void* i), (m, c, t, i),
        bench::gl_seen::drawElements(m, c, t, i))
SEEN_GL(void, glDrawArrays, (GLenum m, GLint f, GLsizei c), (m, f, c), bench::gl_seen::drawArrays(m, f, c))
SEEN_GL(void, glBufferData, (GLenum t, GLsizeiptr s, const void* d, GLenum u), (t, s, d, u),
        bench::gl_seen::bufferData(t, s, d))
SEEN_GL(void, glBufferSubData, (GLenum t, GLintptr o, GLsizeiptr s, const void* d), (t, o, s, d),
        bench::gl_seen::bufferSubData(t, o, s, d))
SEEN_GL(void, glBindBuffer, (GLenum t, GLuint b), (t, b), bench::gl_seen::bindBuffer(t, b))
SEEN_GL(void, glBindTexture, (GLenum t, GLuint x), (t, x), bench::gl_seen::bindTexture(t, x))
SEEN_GL(void, glUseProgram, (GLuint p), (p), bench::gl_seen::useProgram(p))
SEEN_GL(void, glUniformMatrix4fv, (GLint l, GLsizei c, GLboolean t, const GLfloat* v), (l, c, t, v),
        bench::gl_seen::uniformMatrix4(v))
TIMED_GL(void, glUniform1i, (GLint l, GLint v), (l, v))
SEEN_GL(void, glUniform1f, (GLint l, GLfloat v), (l, v), bench::gl_seen::uniform1f(v))
SEEN_GL(void, glVertexAttribPointer, (GLuint i, GLint s, GLenum t, GLboolean n, GLsizei st, const void* p),
        (i, s, t, n, st, p), bench::gl_seen::vertexAttribPointer(i, st, p))
TIMED_GL(void, glEnableVertexAttribArray, (GLuint i), (i))
TIMED_GL(void, glDisableVertexAttribArray, (GLuint i), (i))
SEEN_GL(void, glBlendFunc, (GLenum s, GLenum d), (s, d), bench::gl_seen::blendFunc(s, d))
SEEN_GL(void, glEnable, (GLenum c), (c), seen(Call::Enable, c))
SEEN_GL(void, glDisable, (GLenum c), (c), seen(Call::Disable, c))
SEEN_GL(void, glStencilFunc, (GLenum f, GLint r, GLuint m), (f, r, m),
        seen(Call::StencilFunc, f, GLuint(r), m))
SEEN_GL(void, glStencilOp, (GLenum f, GLenum z, GLenum p), (f, z, p), seen(Call::StencilOp, f, z, p))
SEEN_GL(void, glStencilMask, (GLuint m), (m), seen(Call::StencilMask, m))
SEEN_GL(void, glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a),
        seen(Call::ColorMask, r, g, b, a))
SEEN_GL(void, glClear, (GLbitfield m), (m), seen(Call::Clear, m))
SEEN_GL(void, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a),
        bench::gl_seen::clearColor(r, g, b, a))
SEEN_GL(void, glClearStencil, (GLint s), (s), seen(Call::ClearStencil, GLuint(s)))
TIMED_GL(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
SEEN_GL(void, glTexImage2D,
        (GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum ty, const void* p),
        (t, l, i, w, h, b, f, ty, p), bench::gl_seen::texImage2D(t, l, w, h))
SEEN_GL(void, glDeleteTextures, (GLsizei n, const GLuint* x), (n, x), bench::gl_seen::deleteTextures(n, x))
TIMED_GL(void, glTexParameteri, (GLenum t, GLenum p, GLint v), (t, p, v))
TIMED_GL(void, glPixelStorei, (GLenum p, GLint v), (p, v))
TIMED_GL(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* p),
         (x, y, w, h, f, t, p))
TIMED_GL(void, glFinish, (), ())
TIMED_GL(void, glFlush, (), ())

#undef SEEN_GL
#undef TIMED_GL

extern "C" int fsync(int fd)
{
    static const auto call = bench::real<int (*)(int)>("fsync");
    // What goes in is processor time, so the wait for the disk does not show in this figure.
    const bench::Timed timed(bench::tFlush);
    return call(fd);
}

extern "C" int open(const char* path, int flags, ...)
{
    static const auto call = bench::real<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        // Arguments behind the dots arrive after the default promotions, hence the reading as int
        // and the cast back.
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    // Counted ahead of the call and whatever its result, so trying to open a file that does not
    // exist counts as a read as well.
    bench::countRead(path, bench::writes(flags));
    // The mode is handed on even when none was fetched; it is 0 then, and open looks at it only
    // when it creates a file.
    return call(path, flags, mode);
}

// Code built for 64-bit file offsets calls this name in place of open, and without a front of its
// own those reads would go uncounted.
extern "C" int open64(const char* path, int flags, ...)
{
    static const auto call = bench::real<int (*)(const char*, int, ...)>("open64");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    bench::countRead(path, bench::writes(flags));
    return call(path, flags, mode);
}

extern "C" FILE* fopen(const char* path, const char* mode)
{
    static const auto call = bench::real<FILE* (*)(const char*, const char*)>("fopen");
    // "r" and "rb" contain none of the three characters and count as reads; "w", "a" and also "r+"
    // contain one and do not.
    bench::countRead(path, std::strpbrk(mode, "wa+") != nullptr);
    return call(path, mode);
}

// The 64-bit name again needs its own front, with the same rule for the mode so that both add up
// in one count.
extern "C" FILE* fopen64(const char* path, const char* mode)
{
    static const auto call = bench::real<FILE* (*)(const char*, const char*)>("fopen64");
    bench::countRead(path, std::strpbrk(mode, "wa+") != nullptr);
    return call(path, mode);
}
