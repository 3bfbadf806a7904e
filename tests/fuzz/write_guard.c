/* The write guard of the fuzz targets (fuzz_folder.h).
 *
 * The functions below stand in for the C library's functions that create, change or remove files
 * and folders. The executable defines them, so they are found before the C library's own by every
 * caller in the process: our code, the C++ library, libarchive and Qt alike. Each one resolves the
 * path it is given the way the kernel would (against the current directory or the folder of a
 * descriptor, through symbolic links) and, while the guard is armed, ends the process when the
 * place lies outside the allowed folders. Then it calls the C library's function.
 *
 * It is C, not C++, so that its definitions match the C library's declarations exactly. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "write_guard.h"

/* From the sanitizers' runtime. */
void __sanitizer_print_stack_trace(void);
void __sanitizer_report_error_summary(const char* text);

enum { MaxAllowed = 8, PathBuffer = 3 * PATH_MAX };

static int armed;
static char allowed[MaxAllowed][PATH_MAX];
static int allowedCount;

void kv_write_guard_allow(const char* folder) {
    if (allowedCount < MaxAllowed && realpath(folder, allowed[allowedCount]) != NULL)
        ++allowedCount;
}

void kv_write_guard_arm(int on) {
    armed = on;
}

static int IsInside(const char* path, const char* folder) {
    const size_t n = strlen(folder);
    if (strncmp(path, folder, n) != 0)
        return 0;
    return path[n] == '\0' || path[n] == '/' || (n == 1 && folder[0] == '/');
}

static int IsAllowed(const char* path) {
    if (IsInside(path, "/dev"))
        return 1;
    for (int i = 0; i < allowedCount; ++i) {
        if (IsInside(path, allowed[i]))
            return 1;
    }
    return 0;
}

static void Violation(const char* operation, const char* path) {
    char text[PATH_MAX + 128];
    armed = 0; /* what follows (libFuzzer keeping the input) writes files of its own */
    snprintf(text, sizeof text, "kestrovane fuzz target: %s outside the fuzz folder: %s", operation, path);
    __sanitizer_report_error_summary(text);
    __sanitizer_print_stack_trace();
    abort();
}

/* The path as the kernel sees it: relative to the current directory or to the folder of `dirfd`.
 * Empty when it cannot be told (the call then fails on its own). */
static void Absolute(int dirfd, const char* path, char* out) {
    out[0] = '\0';
    if (path[0] == '/') {
        snprintf(out, PathBuffer, "%s", path);
        return;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (getcwd(base, sizeof base) == NULL)
            return;
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(link, base, sizeof base - 1);
        if (n <= 0)
            return;
        base[n] = '\0';
    }
    snprintf(out, PathBuffer, "%s/%s", base, path);
}

/* Checks the place that a call on `path` changes. follow: the call follows a symbolic link in the
 * last piece of the path (open does, unlink and rename do not). */
static void Check(const char* operation, int dirfd, const char* path, int follow) {
    if (!armed || path == NULL || path[0] == '\0' || strlen(path) >= PATH_MAX)
        return;
    char full[PathBuffer];
    Absolute(dirfd, path, full);
    if (full[0] == '\0')
        return;
    char resolved[PATH_MAX];
    if (follow && realpath(full, resolved) != NULL) {
        if (!IsAllowed(resolved))
            Violation(operation, resolved);
        return;
    }
    /* The last piece names the entry itself; its folder must exist for the call to work. */
    size_t n = strlen(full);
    while (n > 1 && full[n - 1] == '/')
        full[--n] = '\0';
    char* slash = strrchr(full, '/');
    const char* name = slash + 1;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
        if (realpath(full, resolved) != NULL && !IsAllowed(resolved))
            Violation(operation, resolved);
        return;
    }
    if (slash == full) {
        resolved[0] = '\0';
    } else {
        *slash = '\0';
        if (realpath(full, resolved) == NULL)
            return;
    }
    char place[PathBuffer];
    snprintf(place, sizeof place, "%s/%s", strcmp(resolved, "/") == 0 ? "" : resolved, name);
    if (!IsAllowed(place))
        Violation(operation, place);
}

static int Writes(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0 ||
           (flags & O_TMPFILE) == O_TMPFILE;
}

static int TakesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

static int ModeWrites(const char* mode) {
    return mode != NULL && strpbrk(mode, "wa+") != NULL;
}

/* The C library's function of that name, looked up once. */
#define REAL(name) \
    (real_##name != NULL ? real_##name : (real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)))
#define DECLARE_REAL(name) static __typeof__(&name) real_##name

#define OPEN_LIKE(name)                                              \
    DECLARE_REAL(name);                                              \
    int name(const char* path, int flags, ...) {                     \
        mode_t mode = 0;                                             \
        if (TakesMode(flags)) {                                      \
            va_list args;                                            \
            va_start(args, flags);                                   \
            mode = va_arg(args, mode_t);                             \
            va_end(args);                                            \
        }                                                            \
        if (Writes(flags))                                           \
            Check(#name, AT_FDCWD, path, (flags & O_NOFOLLOW) == 0); \
        return REAL(name)(path, flags, mode);                        \
    }
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                         \
    DECLARE_REAL(name);                                           \
    int name(int dirfd, const char* path, int flags, ...) {       \
        mode_t mode = 0;                                          \
        if (TakesMode(flags)) {                                   \
            va_list args;                                         \
            va_start(args, flags);                                \
            mode = va_arg(args, mode_t);                          \
            va_end(args);                                         \
        }                                                         \
        if (Writes(flags))                                        \
            Check(#name, dirfd, path, (flags & O_NOFOLLOW) == 0); \
        return REAL(name)(dirfd, path, flags, mode);              \
    }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

/* What fortified callers call in place of open when they pass no mode. */
int __open_2(const char* path, int flags);
int __open64_2(const char* path, int flags);
int __openat_2(int dirfd, const char* path, int flags);
int __openat64_2(int dirfd, const char* path, int flags);
#define OPEN2_LIKE(name)                     \
    DECLARE_REAL(name);                      \
    int name(const char* path, int flags) {  \
        if (Writes(flags))                   \
            Check(#name, AT_FDCWD, path, 1); \
        return REAL(name)(path, flags);      \
    }
OPEN2_LIKE(__open_2)
OPEN2_LIKE(__open64_2)
#define OPENAT2_LIKE(name)                             \
    DECLARE_REAL(name);                                \
    int name(int dirfd, const char* path, int flags) { \
        if (Writes(flags))                             \
            Check(#name, dirfd, path, 1);              \
        return REAL(name)(dirfd, path, flags);         \
    }
OPENAT2_LIKE(__openat_2)
OPENAT2_LIKE(__openat64_2)

DECLARE_REAL(creat);
int creat(const char* path, mode_t mode) {
    Check("creat", AT_FDCWD, path, 1);
    return REAL(creat)(path, mode);
}
DECLARE_REAL(creat64);
int creat64(const char* path, mode_t mode) {
    Check("creat64", AT_FDCWD, path, 1);
    return REAL(creat64)(path, mode);
}

DECLARE_REAL(fopen);
FILE* fopen(const char* path, const char* mode) {
    if (ModeWrites(mode))
        Check("fopen", AT_FDCWD, path, 1);
    return REAL(fopen)(path, mode);
}
DECLARE_REAL(fopen64);
FILE* fopen64(const char* path, const char* mode) {
    if (ModeWrites(mode))
        Check("fopen64", AT_FDCWD, path, 1);
    return REAL(fopen64)(path, mode);
}
DECLARE_REAL(freopen);
FILE* freopen(const char* path, const char* mode, FILE* stream) {
    if (ModeWrites(mode))
        Check("freopen", AT_FDCWD, path, 1);
    return REAL(freopen)(path, mode, stream);
}
DECLARE_REAL(freopen64);
FILE* freopen64(const char* path, const char* mode, FILE* stream) {
    if (ModeWrites(mode))
        Check("freopen64", AT_FDCWD, path, 1);
    return REAL(freopen64)(path, mode, stream);
}

DECLARE_REAL(mkdir);
int mkdir(const char* path, mode_t mode) {
    Check("mkdir", AT_FDCWD, path, 0);
    return REAL(mkdir)(path, mode);
}
DECLARE_REAL(mkdirat);
int mkdirat(int dirfd, const char* path, mode_t mode) {
    Check("mkdirat", dirfd, path, 0);
    return REAL(mkdirat)(dirfd, path, mode);
}
DECLARE_REAL(rmdir);
int rmdir(const char* path) {
    Check("rmdir", AT_FDCWD, path, 0);
    return REAL(rmdir)(path);
}
DECLARE_REAL(unlink);
int unlink(const char* path) {
    Check("unlink", AT_FDCWD, path, 0);
    return REAL(unlink)(path);
}
DECLARE_REAL(unlinkat);
int unlinkat(int dirfd, const char* path, int flags) {
    Check("unlinkat", dirfd, path, 0);
    return REAL(unlinkat)(dirfd, path, flags);
}
DECLARE_REAL(remove);
int remove(const char* path) {
    Check("remove", AT_FDCWD, path, 0);
    return REAL(remove)(path);
}
DECLARE_REAL(rename);
int rename(const char* from, const char* to) {
    Check("rename", AT_FDCWD, from, 0);
    Check("rename", AT_FDCWD, to, 0);
    return REAL(rename)(from, to);
}
DECLARE_REAL(renameat);
int renameat(int fromfd, const char* from, int tofd, const char* to) {
    Check("renameat", fromfd, from, 0);
    Check("renameat", tofd, to, 0);
    return REAL(renameat)(fromfd, from, tofd, to);
}
DECLARE_REAL(renameat2);
int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
    Check("renameat2", fromfd, from, 0);
    Check("renameat2", tofd, to, 0);
    return REAL(renameat2)(fromfd, from, tofd, to, flags);
}
DECLARE_REAL(link);
int link(const char* from, const char* to) {
    Check("link", AT_FDCWD, to, 0);
    return REAL(link)(from, to);
}
DECLARE_REAL(linkat);
int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
    Check("linkat", tofd, to, 0);
    return REAL(linkat)(fromfd, from, tofd, to, flags);
}
DECLARE_REAL(symlink);
int symlink(const char* target, const char* path) {
    Check("symlink", AT_FDCWD, path, 0);
    return REAL(symlink)(target, path);
}
DECLARE_REAL(symlinkat);
int symlinkat(const char* target, int dirfd, const char* path) {
    Check("symlinkat", dirfd, path, 0);
    return REAL(symlinkat)(target, dirfd, path);
}
DECLARE_REAL(truncate);
int truncate(const char* path, off_t length) {
    Check("truncate", AT_FDCWD, path, 1);
    return REAL(truncate)(path, length);
}
DECLARE_REAL(truncate64);
int truncate64(const char* path, off64_t length) {
    Check("truncate64", AT_FDCWD, path, 1);
    return REAL(truncate64)(path, length);
}
DECLARE_REAL(chmod);
int chmod(const char* path, mode_t mode) {
    Check("chmod", AT_FDCWD, path, 1);
    return REAL(chmod)(path, mode);
}
DECLARE_REAL(fchmodat);
int fchmodat(int dirfd, const char* path, mode_t mode, int flags) {
    Check("fchmodat", dirfd, path, (flags & AT_SYMLINK_NOFOLLOW) == 0);
    return REAL(fchmodat)(dirfd, path, mode, flags);
}

/* The C library makes these files through its own open, which is not seen above. */
DECLARE_REAL(mkstemp);
int mkstemp(char* pattern) {
    Check("mkstemp", AT_FDCWD, pattern, 0);
    return REAL(mkstemp)(pattern);
}
DECLARE_REAL(mkostemp);
int mkostemp(char* pattern, int flags) {
    Check("mkostemp", AT_FDCWD, pattern, 0);
    return REAL(mkostemp)(pattern, flags);
}
DECLARE_REAL(mkdtemp);
char* mkdtemp(char* pattern) {
    Check("mkdtemp", AT_FDCWD, pattern, 0);
    return REAL(mkdtemp)(pattern);
}
