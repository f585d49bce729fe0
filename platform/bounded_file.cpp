#include "platform/bounded_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pondlet {

namespace {
struct FdCloser {
    int Fd;
    ~FdCloser() {
        if (Fd >= 0) close(Fd);
    }
};

// The checks of both readers; the descriptor and the file's size, or -1.
int OpenChecked(const std::string& path, size_t maxBytes, FileRefusal& why, size_t& size) {
    // O_NONBLOCK keeps open() of a FIFO from waiting for a writer; the type is
    // checked on the opened descriptor, so a swap after a stat cannot fool it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP
                  ? FileRefusal::Missing
              : errno == ENXIO ? FileRefusal::NotRegular
                               : FileRefusal::Unreadable;
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        close(fd);
        why = FileRefusal::Unreadable;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        why = FileRefusal::NotRegular;
        return -1;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        close(fd);
        why = FileRefusal::TooLarge;
        return -1;
    }
    // Reads block again from here on: a regular file's reads never wait on
    // another program.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    why = FileRefusal::None;
    size = static_cast<size_t>(st.st_size);
    return fd;
}
}  // namespace

BoundedFile ReadBoundedFile(const std::string& path, size_t maxBytes) {
    BoundedFile out;
    size_t size = 0;
    const int fd = OpenChecked(path, maxBytes, out.Refusal, size);
    if (fd < 0) return out;
    FdCloser closer{fd};
    // Read up to one byte past the bound, so a file that grew is caught; the
    // buffer never grows beyond that byte.
    const size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::string bytes(size, '\0');
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() >= limit) break;
            const size_t more = std::max<size_t>(bytes.size(), 4096);
            bytes.resize(limit - bytes.size() > more ? bytes.size() + more : limit);
        }
        const ssize_t n = read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.Refusal = FileRefusal::Unreadable;
            return out;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (have > maxBytes) {
        out.Refusal = FileRefusal::TooLarge;
        return out;
    }
    bytes.resize(have);
    out.Bytes = std::move(bytes);
    out.Refusal = FileRefusal::None;
    return out;
}

int OpenBoundedFile(const std::string& path, size_t maxBytes, FileRefusal& why) {
    size_t size = 0;
    return OpenChecked(path, maxBytes, why, size);
}

const char* FileRefusalName(FileRefusal r) {
    switch (r) {
        case FileRefusal::None: return "read";
        case FileRefusal::Missing: return "missing";
        case FileRefusal::NotRegular: return "not a regular file";
        case FileRefusal::TooLarge: return "too large";
        case FileRefusal::Unreadable: return "unreadable";
    }
    return "unreadable";
}

}  // namespace pondlet
