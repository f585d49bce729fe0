// Reading a file of the game's own (a sound, the font memo, a child's record)
// safely: only a regular file is taken, it is opened without blocking (a FIFO
// or a device is refused, never waited on), and at most a bound fitting its
// kind is read, so a link to /dev/zero or a huge file cannot freeze the game
// or fill its memory.
#pragma once

#include <cstddef>
#include <string>

namespace pondlet {

// The bound of each kind of file the game reads, with room to spare.
// A sound: the longest line of the game is 87 KB (4 s); 4 MiB holds over a
// minute and a half of 16-bit 22 kHz speech, read in a few milliseconds.
inline constexpr size_t kSoundFileMaxBytes = size_t{4} << 20;
// The font memo: a line of some 150 bytes for each of a few dozen faces.
inline constexpr size_t kFontMemoMaxBytes = size_t{16} << 10;
inline constexpr size_t kFontMemoMaxLines = 48;
// A font file, which the font library reads as it needs: the largest faces
// of a desktop (a whole collection of CJK faces) are some 20-30 MB.
inline constexpr size_t kFontFileMaxBytes = size_t{64} << 20;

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
// `maxBytes` bytes. A file that grows past the bound while it is read (or
// that says it is smaller than it reads, as some system files do) is refused
// as too large; no more than the bound and a byte is ever held.
BoundedFile ReadBoundedFile(const std::string& path, size_t maxBytes);

// Opens the file at `path` for reading under the same checks, for a library
// that reads it itself: a descriptor (the caller closes it) when it is a
// regular file of at most `maxBytes` bytes, else -1 with the refusal in `why`.
int OpenBoundedFile(const std::string& path, size_t maxBytes, FileRefusal& why);

// A short English word for a refusal, for logs and the parents' page.
const char* FileRefusalName(FileRefusal r);

}  // namespace pondlet
