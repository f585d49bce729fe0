#include "shell/bounded_file.h"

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
}  // namespace

BoundedFile ReadBoundedFile(const std::string& path, size_t maxBytes) {
    BoundedFile out;
    // O_NONBLOCK keeps open() of a FIFO from waiting for a writer; the type is
    // checked on the opened descriptor, so a swap after a stat cannot fool it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.Refusal = errno == ENOENT || errno == ENOTDIR ? FileRefusal::Missing
                      : errno == ENXIO                    ? FileRefusal::NotRegular
                                                          : FileRefusal::Unreadable;
        return out;
    }
    FdCloser closer{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        out.Refusal = FileRefusal::Unreadable;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.Refusal = FileRefusal::NotRegular;
        return out;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.Refusal = FileRefusal::TooLarge;
        return out;
    }
    // Read up to one byte past the bound, so a file that grew is caught.
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(bytes.size() + (bytes.size() < 4096 ? 4096 : bytes.size()));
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
