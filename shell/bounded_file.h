// Reading a file of the game's own (a sound, the font memo, a child's record)
// safely: only a regular file is taken, it is opened without blocking (a FIFO
// or a device is refused, never waited on), and at most a bound fitting its
// kind is read, so a link to /dev/zero or a huge file cannot freeze the game
// or fill its memory.
#pragma once

#include <cstddef>
#include <string>

namespace pondlet {

enum class FileRefusal {
    None,         // read whole
    Missing,      // no such file
    NotRegular,   // a directory, FIFO, device or socket
    TooLarge,     // larger than the bound given
    Unreadable,   // no permission, or a read error
};

struct BoundedFile {
    FileRefusal Refusal = FileRefusal::Missing;
    std::string Bytes;  // the whole file when Refusal is None
    bool Ok() const { return Refusal == FileRefusal::None; }
};

// Reads the file at `path` whole when it is a regular file of at most
// `maxBytes` bytes. A file that grows past the bound while it is read is
// refused as too large.
BoundedFile ReadBoundedFile(const std::string& path, size_t maxBytes);

// A short English word for a refusal, for logs and the parents' page.
const char* FileRefusalName(FileRefusal r);

}  // namespace pondlet
