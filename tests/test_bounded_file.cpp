// The one reader of the game's own files, over every kind of file that is not
// a plain file of the game's, for each kind of file the game reads (each with
// its own bound): each is refused as what it is, at once, without holding
// more than its bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/bounded_file.h"
#include "sound/sound_bank.h"

namespace pondlet {
namespace {

namespace fs = std::filesystem;

// Runs `read` on a thread of its own and gives its answer, or nothing when
// it has not answered within a generous time (a blocked open, an endless
// read): the case fails instead of hanging the suite. Not a timing check.
std::optional<FileRefusal> WithinBoundedTime(std::function<FileRefusal()> read) {
    auto done = std::make_shared<std::promise<FileRefusal>>();
    std::future<FileRefusal> answer = done->get_future();
    std::thread([done, read = std::move(read)] { done->set_value(read()); }).detach();
    if (answer.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return std::nullopt;
    return answer.get();
}

// The kinds of file the game reads, each with its bound.
struct FileKind {
    const char* Name;
    size_t MaxBytes;
};
constexpr FileKind kKinds[] = {
    {"sound", kSoundFileMaxBytes},
    {"font memo", kFontMemoMaxBytes},
    {"font file", kFontFileMaxBytes},
};

class BoundedFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "pondlet-bounded-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        // Traversable by anyone: the unreadable case reads as another user.
        fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    std::string Regular(const std::string& name, size_t bytes, char fill = 'x') const {
        std::ofstream(Path(name), std::ios::binary) << std::string(bytes, fill);
        return Path(name);
    }
    std::string Sparse(const std::string& name, off_t bytes) const {
        const int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(ftruncate(fd, bytes), 0);  // holes only: no disk, no memory
        close(fd);
        return Path(name);
    }

    fs::path Dir;
};

// A file root may not read: root reads past any permission bits, so the
// file (mode 000) is read by a child process that has become "nobody".
FileRefusal ReadAsNobody(const std::string& path, size_t maxBytes) {
    if (geteuid() != 0) return ReadBoundedFile(path, maxBytes).Refusal;
    const pid_t child = fork();
    if (child == 0) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(100);
        _exit(static_cast<int>(ReadBoundedFile(path, maxBytes).Refusal));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return FileRefusal::None;
    return static_cast<FileRefusal>(WEXITSTATUS(status));
}

TEST_F(BoundedFileTest, EveryKindOfBadFileIsRefusedAtOnceForEveryKindOfGameFile) {
    struct Case {
        const char* What;
        std::function<std::string(const FileKind&)> Make;
        FileRefusal Expected;
        std::function<FileRefusal(const std::string&, size_t)> Read = [](const std::string& p, size_t max) {
            return ReadBoundedFile(p, max).Refusal;
        };
    };
    const Case cases[] = {
        {"missing", [this](const FileKind&) { return Path("nothing-here"); }, FileRefusal::Missing},
        {"in a missing folder", [this](const FileKind&) { return Path("no-folder/file"); }, FileRefusal::Missing},
        {"a directory",
         [this](const FileKind&) {
             fs::create_directory(Path("folder"));
             return Path("folder");
         },
         FileRefusal::NotRegular},
        {"a FIFO with no writer (must not wait)",
         [this](const FileKind&) {
             EXPECT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
             return Path("fifo");
         },
         FileRefusal::NotRegular},
        {"a link to /dev/zero",
         [this](const FileKind&) {
             fs::create_symlink("/dev/zero", Path("zero"));
             return Path("zero");
         },
         FileRefusal::NotRegular},
        {"a link to /dev/urandom",
         [this](const FileKind&) {
             fs::create_symlink("/dev/urandom", Path("urandom"));
             return Path("urandom");
         },
         FileRefusal::NotRegular},
        {"a huge sparse file (2.1 GB)",
         [this](const FileKind&) { return Sparse("huge", off_t{2100} << 20); },
         FileRefusal::TooLarge},
        {"one byte over the bound (sparse)",
         [this](const FileKind& k) { return Sparse("over", static_cast<off_t>(k.MaxBytes) + 1); },
         FileRefusal::TooLarge},
        {"unreadable (mode 000, read as another user)",
         [this](const FileKind&) {
             const std::string p = Regular("secret", 100);
             fs::permissions(p, fs::perms::none);
             return p;
         },
         FileRefusal::Unreadable, ReadAsNobody},
        // A regular file whose every read fails: the process's own memory
        // at address 0.
        {"a read error", [](const FileKind&) { return std::string("/proc/self/mem"); }, FileRefusal::Unreadable},
        {"exactly the bound (sparse)",
         [this](const FileKind& k) { return Sparse("at", static_cast<off_t>(k.MaxBytes)); }, FileRefusal::None},
    };
    for (const FileKind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.Name) + ": " + c.What);
            fs::remove_all(Dir);
            fs::create_directory(Dir);
            fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
            const std::string path = c.Make(kind);
            const size_t bound = kind.MaxBytes;
            const std::optional<FileRefusal> got =
                WithinBoundedTime([read = c.Read, path, bound] { return read(path, bound); });
            ASSERT_TRUE(got.has_value()) << "the read did not end";
            EXPECT_STREQ(FileRefusalName(*got), FileRefusalName(c.Expected));
            // The descriptor for a library goes through the same checks.
            if (c.Expected != FileRefusal::Unreadable) {
                FileRefusal why = FileRefusal::None;
                const int fd = OpenBoundedFile(path, bound, why);
                if (fd >= 0) close(fd);
                const bool opens = c.Expected == FileRefusal::None;
                EXPECT_EQ(fd >= 0, opens);
                EXPECT_STREQ(FileRefusalName(why), FileRefusalName(opens ? FileRefusal::None : c.Expected));
            }
        }
    }
}

// What was read is the file, byte for byte, also for an empty one.
TEST_F(BoundedFileTest, APlainFileIsReadWhole) {
    for (size_t bytes : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{100000}}) {
        std::string content(bytes, '\0');
        for (size_t i = 0; i < bytes; ++i) content[i] = static_cast<char>(i * 7 + 3);
        std::ofstream(Path("plain"), std::ios::binary) << content;
        const BoundedFile f = ReadBoundedFile(Path("plain"), 100000);
        ASSERT_TRUE(f.Ok()) << bytes;
        EXPECT_EQ(f.Bytes, content) << bytes;
    }
}

// A file that holds more than its size said when it was opened (a file
// growing while it is read; here a system file whose size reads as 0 and
// whose text is some kilobytes): the reader stops one byte past the bound
// and refuses it, whatever the size first said.
TEST_F(BoundedFileTest, AFileGrowingPastTheBoundIsRefused) {
    struct stat st {};
    ASSERT_EQ(stat("/proc/self/maps", &st), 0);
    ASSERT_EQ(st.st_size, 0) << "the growing file must say it is smaller than it is";
    const BoundedFile whole = ReadBoundedFile("/proc/self/maps", size_t{1} << 20);
    ASSERT_TRUE(whole.Ok());
    ASSERT_GT(whole.Bytes.size(), 256u);
    for (size_t bound : {size_t{0}, size_t{1}, size_t{100}, whole.Bytes.size() / 2}) {
        const BoundedFile f = ReadBoundedFile("/proc/self/maps", bound);
        EXPECT_EQ(f.Refusal, FileRefusal::TooLarge) << bound;
        EXPECT_TRUE(f.Bytes.empty()) << bound;
    }
}

// Every sound, the introduction too, is read through that reader: a refused
// one is not loaded, as a missing one is not, and is silent when played.
TEST_F(BoundedFileTest, ASoundIsLoadedOnlyWhenTheReaderTakesIt) {
    EXPECT_FALSE(ReadSoundFile(Path("intro.wav")).Loaded);
    fs::create_symlink("/dev/zero", Path("zero.wav"));
    EXPECT_FALSE(ReadSoundFile(Path("zero.wav")).Loaded);
    EXPECT_FALSE(ReadSoundFile(Sparse("big.wav", static_cast<off_t>(kSoundFileMaxBytes) + 1)).Loaded);
    const LoadedSound small = ReadSoundFile(Regular("small.wav", 5, 'a'));
    ASSERT_TRUE(small.Loaded);
    EXPECT_EQ(small.Size, 5u);
    // Moved about (as the bank's array is filled), its image is its block.
    const LoadedSound moved = LoadedSound(small);
    EXPECT_EQ(moved.Image(), reinterpret_cast<const uint8_t*>(moved.Block.data()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.Image()), moved.Size), "aaaaa");
    // The largest sound of the game lies well within its bound.
    size_t largest = 0;
    for (const auto& e : fs::directory_iterator(PONDLET_SOURCE_DIR "/sounds"))
        if (e.path().extension() == ".wav") largest = std::max<size_t>(largest, e.file_size());
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest * 16, kSoundFileMaxBytes);
}

}  // namespace
}  // namespace pondlet
