// The record on disk: where it lives, a save read back, damaged files kept
// aside (never written over), a kill at any moment of a save, two copies of
// the game saving at once, a folder that cannot be written, a record
// switched off or forgotten, the size of years of play, and a folder that is
// a working copy of storage kept elsewhere (the browser's).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "record/record_format.h"
#include "record/record_store.h"
#include "platform/bounded_file.h"
#include "support/record_samples.h"

namespace pondlet::record {
namespace {

namespace fs = std::filesystem;

const Day kToday = [] {
    Day d = 0;
    ParseDayText("2027-01-02", d);
    return d;
}();

std::string ReadAll(const std::string& path) { return ReadBoundedFile(path, kRecordFileBound).Bytes; }

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

// Runs `body` in a child process and returns its exit status (-signal when
// killed). asNobody: the child drops to the user nobody first, where the
// tests run as root (root reads and writes whatever the modes say).
int InChild(const std::function<int()>& body, bool asNobody = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A game of cards for the child, with one fact dealt.
void NoteGame(RecordStore& store, const std::string& name, int32_t dice) {
    store.Note(name, [&](ChildRecord& c) {
        AddCount(c.FactsOf(MathLevel::AdditionTo12)[FactKey{3, 4}].Dealt);
        c.Games.push_back(GameEntry{kToday, MathLevel::AdditionTo12, SkillLevel::Easy, 4, 3, dice});
    });
}

struct StoreTest : ::testing::Test {
    TempFolder Temp;
    std::string Folder() const { return Temp.Path + "/data/purlas-pondlet"; }
    std::string File() const { return Folder() + "/record.txt"; }
};

TEST(RecordPlace, FolderFollowsTheEnvironment) {
    struct Case {
        const char* Xdg;   // nullptr: unset
        const char* Home;  // nullptr: unset
        std::string Expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/purlas-pondlet"},
        {nullptr, "/home/me", "/home/me/.local/share/purlas-pondlet"},
        {"", "/home/me", "/home/me/.local/share/purlas-pondlet"},
        {"relative/dir", "/home/me", "/home/me/.local/share/purlas-pondlet"},  // not absolute: ignored
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        c.Xdg ? ::setenv("XDG_DATA_HOME", c.Xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        c.Home ? ::setenv("HOME", c.Home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(RecordFolderFromEnvironment(), c.Expected) << (c.Xdg ? c.Xdg : "-") << " " << (c.Home ? c.Home : "-");
    }
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(RecordPlace, NoHomeMeansNoStore) {
    RecordStore store("");
    store.Load();
    EXPECT_EQ(store.State(), StoreState::NoStore);
    EXPECT_TRUE(store.ChooseChild(ChildSettings{"Mia"}));  // the run still knows him
    EXPECT_FALSE(store.Save(kToday));
    EXPECT_NE(store.StatusText().find("cannot remember"), std::string::npos);
}

TEST_F(StoreTest, SavedRecordIsReadBackAndNamesStayInsideTheFile) {
    {
        RecordStore store(Folder());
        store.Load();
        EXPECT_EQ(store.State(), StoreState::Fresh);
        EXPECT_TRUE(store.StatusText().empty());
        // A name that would be a path if it were ever used as one.
        ASSERT_TRUE(store.ChooseChild(ChildSettings{"../..", SkillLevel::Hard, MathLevel::DivisionTo5}));
        NoteGame(store, "../..", 12);
        EXPECT_FALSE(store.ChooseChild(ChildSettings{"Mi\na"}));  // cannot be kept
        ASSERT_TRUE(store.Save(kToday));
    }
    EXPECT_EQ(Entries(Folder()), (std::set<std::string>{"record.txt", "record.lock"}));
    EXPECT_EQ(Entries(Temp.Path), (std::set<std::string>{"data"}));
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    RecordStore again(Folder());
    again.Load();
    EXPECT_EQ(again.State(), StoreState::Loaded);
    ASSERT_NE(again.LastChild(), nullptr);
    EXPECT_EQ(again.LastChild()->Settings, (ChildSettings{"../..", SkillLevel::Hard, MathLevel::DivisionTo5}));
    ASSERT_EQ(again.LastChild()->Games.size(), 1u);
    EXPECT_EQ(again.LastChild()->Games[0].DiceScore, 12);
    EXPECT_EQ(again.Family().Children.size(), 1u);

    // Read ahead on a thread of its own, as the program does at its start: the same.
    RecordStore ahead(Folder());
    ahead.LoadAhead();
    ahead.Load();
    EXPECT_EQ(ahead.Family(), again.Family());
    EXPECT_EQ(ahead.State(), StoreState::Loaded);
}

// Every kind of file that cannot be used: kept aside under a new name with
// its bytes, the game starts with no record and says so, and the next save
// writes a new record beside it.
TEST_F(StoreTest, FilesThatCannotBeUsedAreKeptAside) {
    // A small good record, to be cut at every byte.
    FamilyRecord small;
    small.FindOrAdd("Mia").FactsOf(MathLevel::AdditionTo12)[FactKey{1, 2}].Dealt = 3;
    small.LastChild = "Mia";
    const std::string good = WriteRecordText(small);

    struct Case {
        std::string Name;
        std::function<void(const std::string& path)> Make;
        bool Regular;
    };
    std::vector<Case> cases = {
        {"empty", [](const std::string& p) { WriteBytes(p, ""); }, true},
        {"random bytes",
         [](const std::string& p) {
             std::mt19937 rng(7);
             std::string s(5000, 0);
             for (char& c : s) c = static_cast<char>(rng());
             WriteBytes(p, s);
         },
         true},
        {"newer version", [](const std::string& p) { WriteBytes(p, "purlas-pondlet-record 2\nsomething new\nend\n"); }, true},
        {"too large", [](const std::string& p) { WriteBytes(p, "purlas-pondlet-record 1\n" + std::string(kRecordFileBound, '#')); }, true},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, false},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, false},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink("no-such-file", p); }, false},
    };
    for (size_t n = 0; n < good.size(); ++n)
        cases.push_back({"cut at " + std::to_string(n), [=](const std::string& p) { WriteBytes(p, good.substr(0, n)); }, true});

    for (const Case& c : cases) {
        fs::remove_all(Temp.Path + "/data");
        fs::create_directories(Folder());
        c.Make(File());
        const std::string before = c.Regular ? ReadAll(File()) : std::string();
        RecordStore store(Folder());
        store.Load();
        EXPECT_TRUE(store.Family().Children.empty()) << c.Name;
        const std::string aside = store.KeptAsideAs();
        ASSERT_EQ(aside.rfind("record.txt.broken-", 0), 0u) << c.Name;
        EXPECT_EQ(aside.size(), std::string("record.txt.broken-20270102-035500").size()) << c.Name;
        EXPECT_NE(store.StatusText().find("kept aside as " + aside), std::string::npos) << c.Name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(File()))) << c.Name;
        if (c.Regular && c.Name != "too large") {
            EXPECT_EQ(ReadAll(Folder() + "/" + aside), before) << c.Name;
        }
        // The game plays on and its next save begins a new record.
        ASSERT_TRUE(store.ChooseChild(ChildSettings{"Bo"})) << c.Name;
        ASSERT_TRUE(store.Save(kToday)) << c.Name;
        EXPECT_TRUE(fs::exists(fs::symlink_status(Folder() + "/" + aside))) << c.Name;
        FamilyRecord back;
        EXPECT_TRUE(ParseRecordText(ReadAll(File()), back).Ok()) << c.Name;
        EXPECT_NE(back.Find("Bo"), nullptr) << c.Name;
    }
}

TEST_F(StoreTest, AFileKeptAsideIsNeverWrittenOver) {
    fs::create_directories(Folder());
    std::set<std::string> asides;
    for (int i = 0; i < 3; ++i) {
        WriteBytes(File(), "damaged " + std::to_string(i));
        RecordStore store(Folder());
        store.Load();
        asides.insert(store.KeptAsideAs());
    }
    // The same second gets -2, -3: three names, each file with its own bytes.
    ASSERT_EQ(asides.size(), 3u);
    std::set<std::string> contents;
    for (const std::string& a : asides) contents.insert(ReadAll(Folder() + "/" + a));
    EXPECT_EQ(contents, (std::set<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

TEST_F(StoreTest, AnUnreadableFileIsKeptAside) {
    fs::create_directories(Folder());
    WriteBytes(File(), WriteRecordText(FamilyRecord{}));
    ::chmod(File().c_str(), 0);
    // As nobody, who may rename in the folder but not read the file.
    ::chmod(Temp.Path.c_str(), 0755);
    ::chmod((Temp.Path + "/data").c_str(), 0755);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Folder().c_str(), 65534, 65534), 0);
    }
    const int status = InChild(
        [&] {
            RecordStore store(Folder());
            store.Load();
            if (store.KeptAsideAs().empty()) return 1;
            if (store.StatusText().find("cannot be opened") == std::string::npos) return 2;
            return 0;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(StoreTest, AnUnwritableFolderLetsTheGamePlayOnAndSaysItCannotRemember) {
    fs::create_directories(Folder());
    {
        RecordStore first(Folder());
        first.Load();
        first.ChooseChild(ChildSettings{"Mia"});
        ASSERT_TRUE(first.Save(kToday));
    }
    const std::string before = ReadAll(File());
    ::chmod(Temp.Path.c_str(), 0755);
    ::chmod((Temp.Path + "/data").c_str(), 0755);
    ::chmod(Folder().c_str(), 0555);
    ::chmod(File().c_str(), 0644);
    ::chmod((Folder() + "/record.lock").c_str(), 0666);
    const int status = InChild(
        [&] {
            RecordStore store(Folder());
            store.Load();
            if (store.State() != StoreState::Loaded) return 1;
            if (!store.ChooseChild(ChildSettings{"Mia", SkillLevel::Hard})) return 2;
            NoteGame(store, "Mia", 5);
            if (store.Save(kToday)) return 3;
            if (store.State() != StoreState::CannotRemember) return 4;
            if (store.StatusText().find("cannot remember") == std::string::npos) return 5;
            // The run still has its game, for the page and a later save.
            if (store.Child("Mia")->Games.size() != 1) return 6;
            return 0;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(File()), before);
    ::chmod(Folder().c_str(), 0700);
}

TEST_F(StoreTest, AFullDiskLeavesTheOldFileAndTheChangesForLater) {
    fs::create_directories(Folder());
    WriteBytes(File(), WriteRecordText(YearsOfDailyPlay(kToday, 1)));
    const std::string before = ReadAll(File());
    const int status = InChild([&] {
        // Files may grow to 1 KB only: the write fails as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        RecordStore store(Folder());
        store.Load();
        store.ChooseChild(ChildSettings{"Child1"});
        NoteGame(store, "Child1", 3);
        if (store.Save(kToday)) return 1;
        if (store.State() != StoreState::CannotRemember || store.WriteProblem().empty()) return 2;
        if (!store.Dirty) return 3;  // kept for the next save
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(Entries(Folder()), (std::set<std::string>{"record.txt", "record.lock"}));  // the temporary file went
}

// A writer that saves over and over is killed at random moments; after every
// kill the file is a whole record, the old one or the new one.
TEST_F(StoreTest, AKillAtAnyMomentOfASaveLeavesTheOldFileOrTheNew) {
    fs::create_directories(Folder());
    // A large record, so that a kill falls into the writing often.
    WriteBytes(File(), WriteRecordText(YearsOfDailyPlay(kToday, 5, 3)));
    std::mt19937 rng(99);
    uint32_t lastPlayed = 0;
    int killedWhileTempThere = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            RecordStore store(Folder());
            store.Load();
            if (store.State() != StoreState::Loaded) ::_exit(1);
            for (int32_t i = 0;; ++i) {
                store.ChooseChild(ChildSettings{"Child1"});
                NoteGame(store, "Child1", i % 46);
                store.Save(kToday);
            }
        }
        ::usleep(static_cast<useconds_t>(rng() % 30000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        killedWhileTempThere += fs::exists(Folder() + "/record.txt.tmp");
        FamilyRecord read;
        const ParseResult r = ParseRecordText(ReadAll(File()), read);
        ASSERT_TRUE(r.Ok()) << "round " << round << ": " << r.Why << " at line " << r.Line;
        const ChildRecord* c = read.Find("Child1");
        ASSERT_NE(c, nullptr);
        EXPECT_GE(GamesPlayed(*c), lastPlayed) << "round " << round;  // never an older file
        lastPlayed = GamesPlayed(*c);
        // A leftover temporary file is never taken for the record.
        const std::set<std::string> entries = Entries(Folder());
        for (const std::string& e : entries)
            EXPECT_TRUE(e == "record.txt" || e == "record.lock" || e == "record.txt.tmp") << e;
    }
    std::printf("kills that left a temporary file: %d of 150\n", killedWhileTempThere);
    RecordStore after(Folder());
    after.Load();
    EXPECT_EQ(after.State(), StoreState::Loaded);
    EXPECT_TRUE(after.KeptAsideAs().empty());
}

TEST_F(StoreTest, TwoCopiesSavingInTurnLoseNeithersGames) {
    RecordStore a(Folder()), b(Folder());
    a.Load();
    b.Load();
    a.ChooseChild(ChildSettings{"Mia"});
    b.ChooseChild(ChildSettings{"Mia", SkillLevel::Medium});
    b.ChooseChild(ChildSettings{"Bo"});
    NoteGame(a, "Mia", 1);
    NoteGame(b, "Bo", 2);
    ASSERT_TRUE(a.Save(kToday));
    b.ChooseChild(ChildSettings{"Mia", SkillLevel::Medium});
    NoteGame(b, "Mia", 3);
    ASSERT_TRUE(b.Save(kToday));
    NoteGame(a, "Mia", 4);
    ASSERT_TRUE(a.Save(kToday));

    RecordStore c(Folder());
    c.Load();
    const ChildRecord* mia = c.Child("Mia");
    ASSERT_NE(mia, nullptr);
    ASSERT_NE(c.Child("Bo"), nullptr);
    EXPECT_EQ(mia->Games.size(), 3u);
    EXPECT_EQ(mia->FactsOf(MathLevel::AdditionTo12).at(FactKey{3, 4}).Dealt, 3u);
    EXPECT_EQ(c.Child("Bo")->Games.size(), 1u);
    // Each copy now sees the other's games too.
    EXPECT_EQ(a.Child("Mia")->Games.size(), 3u);
}

// The games since a fact was dealt count on across the two copies' games.
TEST_F(StoreTest, TwoCopiesCountTheGamesOfALevelOnFromEachOther) {
    const std::array<FactKey, 7> first{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}}};
    const std::array<FactKey, 7> second{{{3, 3}, {1, 2}, {3, 1}, {3, 2}, {3, 4}, {3, 5}, {3, 6}}};
    auto deal = [](RecordStore& s, const std::array<FactKey, 7>& keys) {
        s.Note("Mia", [&](ChildRecord& c) { NoteDeal(c, MathLevel::AdditionTo12, keys); });
    };
    RecordStore a(Folder()), b(Folder());
    a.Load();
    b.Load();
    a.ChooseChild(ChildSettings{"Mia"});
    b.ChooseChild(ChildSettings{"Mia"});
    deal(a, first);
    deal(b, second);
    deal(b, first);
    ASSERT_TRUE(a.Save(kToday));
    ASSERT_TRUE(b.Save(kToday));
    RecordStore c(Folder());
    c.Load();
    const ChildRecord& mia = *c.Child("Mia");
    EXPECT_EQ(mia.LevelGames[0], 3u);
    const auto& facts = mia.FactsOf(MathLevel::AdditionTo12);
    // b's two games follow a's one: (1, 1) was last dealt in the third, (3, 3) in the second.
    EXPECT_EQ(GamesSinceDealt(mia, MathLevel::AdditionTo12, facts.at(FactKey{1, 1})), 0);
    EXPECT_EQ(GamesSinceDealt(mia, MathLevel::AdditionTo12, facts.at(FactKey{3, 3})), 1);
    EXPECT_EQ(facts.at(FactKey{1, 2}).Dealt, 3u);
    EXPECT_EQ(GamesSinceDealt(mia, MathLevel::AdditionTo12, FactTally{}), -1);
}

TEST_F(StoreTest, TwoCopiesSavingAtTheSameTimeLoseNeithersGames) {
    constexpr int kGames = 40;
    auto copy = [&](const std::string& name) {
        return [=, this] {
            RecordStore store(Folder());
            store.Load();
            store.ChooseChild(ChildSettings{name});
            for (int i = 0; i < kGames; ++i) {
                store.ChooseChild(ChildSettings{"Both"});
                NoteGame(store, "Both", i % 46);
                store.Save(kToday);
            }
            // A save that found the lock taken left its changes for the next.
            for (int tries = 0; store.Dirty && tries < 100; ++tries) store.Save(kToday);
            return store.Dirty ? 1 : 0;
        };
    };
    const pid_t first = ::fork();
    if (first == 0) ::_exit(copy("One")());
    const int second = InChild(copy("Two"));
    int status = 0;
    ::waitpid(first, &status, 0);
    ASSERT_EQ(second, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    RecordStore after(Folder());
    after.Load();
    ASSERT_NE(after.Child("Both"), nullptr);
    EXPECT_EQ(after.Child("Both")->Games.size(), 2u * kGames);
    EXPECT_EQ(after.Child("Both")->FactsOf(MathLevel::AdditionTo12).at(FactKey{3, 4}).Dealt, 2u * kGames);
    EXPECT_NE(after.Child("One"), nullptr);
    EXPECT_NE(after.Child("Two"), nullptr);
}

TEST_F(StoreTest, RecordOffWritesNothingOfTheChildAndForgetRemovesHim) {
    {
        RecordStore store(Folder());
        store.Load();
        for (const char* n : {"Mia", "Bo", "Ann"}) {
            store.ChooseChild(ChildSettings{n});
            NoteGame(store, n, 1);
        }
        ASSERT_TRUE(store.Save(kToday));
    }
    RecordStore store(Folder());
    store.Load();
    store.SetKeepRecord("Mia", false);
    NoteGame(store, "Mia", 2);                           // not noted
    EXPECT_FALSE(store.ChooseChild(ChildSettings{"Mia"}));  // nothing kept of him
    store.Forget("Bo");
    ASSERT_TRUE(store.Save(kToday));
    const std::string text = ReadAll(File());
    EXPECT_EQ(text.find("Mia"), std::string::npos) << text;
    EXPECT_EQ(text.find("Bo"), std::string::npos) << text;
    EXPECT_NE(text.find("child \"Ann\""), std::string::npos);
    // The page still knows this run's choice.
    ASSERT_NE(store.Child("Mia"), nullptr);
    EXPECT_FALSE(store.Child("Mia")->KeepRecord);
    EXPECT_TRUE(store.Child("Mia")->Games.empty());
    // Switched on again, he starts afresh.
    store.SetKeepRecord("Mia", true);
    EXPECT_TRUE(store.ChooseChild(ChildSettings{"Mia"}));
    NoteGame(store, "Mia", 3);
    ASSERT_TRUE(store.Save(kToday));
    RecordStore again(Folder());
    again.Load();
    ASSERT_NE(again.Child("Mia"), nullptr);
    EXPECT_EQ(again.Child("Mia")->Games.size(), 1u);
    EXPECT_EQ(again.Child("Mia")->Games[0].DiceScore, 3);
}

TEST_F(StoreTest, FiveYearsOfDailyPlayStayUnderOneMegabyte) {
    // Three games a day for five years, for each of three children.
    const FamilyRecord family = YearsOfDailyPlay(kToday, 5, 3, 3);
    fs::create_directories(Folder());
    WriteBytes(File(), WriteRecordText(family));
    RecordStore store(Folder());
    store.Load();
    ASSERT_EQ(store.State(), StoreState::Loaded);
    EXPECT_EQ(GamesPlayed(*store.Child("Child1")), 5u * 365 * 3);
    // A further day of play, saved as the game saves it.
    store.ChooseChild(ChildSettings{"Child1"});
    for (int i = 0; i < 3; ++i) NoteGame(store, "Child1", i);
    ASSERT_TRUE(store.Save(kToday));
    const auto size = fs::file_size(File());
    std::printf("five years of daily play for three children: %zu bytes\n", static_cast<size_t>(size));
    EXPECT_LT(size, 1000000u);
}

// ---- A folder that is a working copy of storage kept elsewhere ----------------

// Storage kept in a folder of its own, as the browser keeps the site's: Begin
// makes the working folder hold exactly its files, Commit makes it hold
// exactly the working folder's. Each can be made to fail.
struct FolderStorage final : RecordStorage {
    FolderStorage(std::string stored, std::string working) : Stored(std::move(stored)), Working(std::move(working)) {
        fs::create_directories(Stored);
        fs::create_directories(Working);
    }
    static void Mirror(const std::string& from, const std::string& to) {
        for (const std::string& name : Entries(to)) fs::remove(to + "/" + name);
        for (const std::string& name : Entries(from)) WriteBytes(to + "/" + name, ReadAll(from + "/" + name));
    }
    // The page's first fill, before the record is read.
    void Fill() { Mirror(Stored, Working); }
    std::string Problem() override { return ProblemText; }
    bool Begin(std::string& why) override {
        Calls += "B";
        if (!BeginWorks) {
            why = "the storage is refused";
            return false;
        }
        Held = true;
        Mirror(Stored, Working);
        return true;
    }
    bool Commit(std::string& why) override {
        Calls += "C";
        EXPECT_TRUE(Held) << "a commit outside the storage's lock";
        if (!CommitWorks) {
            why = "the storage is full";
            return false;
        }
        Mirror(Working, Stored);
        return true;
    }
    void End() override {
        Calls += "E";
        EXPECT_TRUE(Held);
        Held = false;
    }
    std::string Stored, Working;
    std::string ProblemText;
    bool BeginWorks = true, CommitWorks = true;
    bool Held = false;
    std::string Calls;
};

struct WorkingCopyTest : StoreTest {
    std::string StoredFile() const { return Temp.Path + "/stored/record.txt"; }
    FolderStorage Tab(const char* name) { return FolderStorage(Temp.Path + "/stored", Temp.Path + "/" + name); }
};

// Two tabs of the game, each with its own working copy: every save reads the
// storage as the other tab left it, and neither's games are lost.
TEST_F(WorkingCopyTest, TwoTabsSavingInTurnLoseNeithersGames) {
    FolderStorage one = Tab("one"), two = Tab("two");
    RecordStore a(one.Working), b(two.Working);
    a.UseStorage(&one);
    b.UseStorage(&two);
    one.Fill();
    two.Fill();
    a.Load();
    b.Load();
    EXPECT_EQ(a.State(), StoreState::Fresh);
    a.ChooseChild(ChildSettings{"Mia"});
    NoteGame(a, "Mia", 1);
    ASSERT_TRUE(a.Save(kToday));
    b.ChooseChild(ChildSettings{"Mia", SkillLevel::Medium});
    NoteGame(b, "Mia", 2);
    ASSERT_TRUE(b.Save(kToday));
    NoteGame(a, "Mia", 3);
    ASSERT_TRUE(a.Save(kToday));
    EXPECT_EQ(one.Calls, "BCEBCE");
    EXPECT_EQ(two.Calls, "BCE");

    FolderStorage three = Tab("three");
    three.Fill();
    RecordStore c(three.Working);
    c.UseStorage(&three);
    c.Load();
    ASSERT_NE(c.Child("Mia"), nullptr);
    EXPECT_EQ(c.Child("Mia")->Games.size(), 3u);
    EXPECT_EQ(c.Child("Mia")->FactsOf(MathLevel::AdditionTo12).at(FactKey{3, 4}).Dealt, 3u);
    EXPECT_EQ(c.Child("Mia")->Settings.Skill, SkillLevel::Medium);
    EXPECT_EQ(three.Calls, "");  // a good record is read without the lock
}

// Storage that cannot be used, at the start or at a save, or a commit that
// fails: the game plays on, says it cannot remember, saves nothing, keeps its
// changes, and the save that works at last writes each game once.
TEST_F(WorkingCopyTest, StorageThatFailsKeepsTheChangesAndCountsNothingTwice) {
    struct Case {
        const char* Name;
        std::string Problem;  // at the start
        bool BeginWorks, CommitWorks;
    } cases[] = {
        {"no storage at the start", "this browser keeps no storage for the page", false, true},
        {"refused at the save", "", false, true},
        {"the commit fails", "", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        fs::remove_all(Temp.Path + "/stored");
        fs::remove_all(Temp.Path + "/tab");
        FolderStorage tab = Tab("tab");
        // A record of one game already stored.
        {
            RecordStore first(tab.Working);
            first.UseStorage(&tab);
            first.Load();
            first.ChooseChild(ChildSettings{"Mia"});
            NoteGame(first, "Mia", 1);
            ASSERT_TRUE(first.Save(kToday));
        }
        const std::string before = ReadAll(StoredFile());
        tab.ProblemText = k.Problem;
        if (!k.Problem.empty()) FolderStorage::Mirror(Temp.Path + "/empty-nothing", tab.Working);  // the fill failed
        tab.BeginWorks = k.BeginWorks;
        tab.CommitWorks = k.CommitWorks;

        RecordStore store(tab.Working);
        store.UseStorage(&tab);
        store.Load();
        if (!k.Problem.empty()) {
            EXPECT_EQ(store.State(), StoreState::CannotRemember);
            EXPECT_NE(store.StatusText().find(k.Problem), std::string::npos) << store.StatusText();
        }
        ASSERT_TRUE(store.ChooseChild(ChildSettings{"Mia"}));
        NoteGame(store, "Mia", 2);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(store.Save(kToday));
            EXPECT_EQ(store.State(), StoreState::CannotRemember);
            EXPECT_NE(store.StatusText().find("cannot remember"), std::string::npos) << store.StatusText();
            EXPECT_TRUE(store.Dirty);
            EXPECT_FALSE(tab.Held);
            EXPECT_EQ(ReadAll(StoredFile()), before);
        }
        tab.ProblemText.clear();
        tab.BeginWorks = tab.CommitWorks = true;
        ASSERT_TRUE(store.Save(kToday));
        EXPECT_EQ(store.State(), StoreState::Loaded);
        EXPECT_TRUE(store.StatusText().empty());

        FolderStorage again = Tab("again");
        again.Fill();
        RecordStore check(again.Working);
        check.UseStorage(&again);
        check.Load();
        ASSERT_NE(check.Child("Mia"), nullptr);
        EXPECT_EQ(check.Child("Mia")->Games.size(), 2u);
        EXPECT_EQ(check.Child("Mia")->FactsOf(MathLevel::AdditionTo12).at(FactKey{3, 4}).Dealt, 2u);
        fs::remove_all(again.Working);
    }
}

// A damaged record in the storage is kept aside there, under the lock, with
// its bytes; the game starts with no record and says so.
TEST_F(WorkingCopyTest, ADamagedStoredRecordIsKeptAsideInTheStorage) {
    FolderStorage tab = Tab("tab");
    const std::string damaged = "purlas-pondlet-record 1\nlast \"Ada\"\nchild \"Ada\" skill=easy level=addit";
    WriteBytes(StoredFile(), damaged);
    tab.Fill();
    RecordStore store(tab.Working);
    store.UseStorage(&tab);
    ASSERT_TRUE(store.PeekChildren().empty());
    store.Load();
    EXPECT_EQ(tab.Calls, "BCE");
    EXPECT_EQ(store.State(), StoreState::Fresh);
    ASSERT_FALSE(store.KeptAsideAs().empty());
    EXPECT_NE(store.StatusText().find(store.KeptAsideAs()), std::string::npos);
    const std::set<std::string> stored = Entries(Temp.Path + "/stored");
    EXPECT_EQ(stored.count("record.txt"), 0u);
    ASSERT_EQ(stored.count(store.KeptAsideAs()), 1u);
    EXPECT_EQ(ReadAll(Temp.Path + "/stored/" + store.KeptAsideAs()), damaged);

    // Kept aside in the working copy only (the commit failed): the next save
    // finds the damaged record in the storage again and keeps it aside first.
    fs::remove(Temp.Path + "/stored/" + store.KeptAsideAs());
    WriteBytes(StoredFile(), damaged);
    tab.Fill();
    tab.CommitWorks = false;
    RecordStore next(tab.Working);
    next.UseStorage(&tab);
    next.Load();
    EXPECT_EQ(next.State(), StoreState::CannotRemember);
    EXPECT_EQ(ReadAll(StoredFile()), damaged);
    tab.CommitWorks = true;
    next.ChooseChild(ChildSettings{"Bo"});
    NoteGame(next, "Bo", 5);
    ASSERT_TRUE(next.Save(kToday));
    ASSERT_FALSE(next.KeptAsideAs().empty());
    EXPECT_EQ(ReadAll(Temp.Path + "/stored/" + next.KeptAsideAs()), damaged);
    EXPECT_NE(ReadAll(StoredFile()).find("child \"Bo\""), std::string::npos);
}

}  // namespace
}  // namespace pondlet::record
