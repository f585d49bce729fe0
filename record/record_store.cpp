#include "record/record_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "record/record_format.h"
#include "platform/bounded_file.h"

namespace pondlet::record {

namespace {

constexpr const char* kTempName = "record.txt.tmp";
constexpr const char* kLockName = "record.lock";
// A save waits this long for another copy of the game to finish its own.
constexpr int kLockTries = 50;
constexpr useconds_t kLockPauseUs = 4000;

std::string Join(const std::string& folder, const char* name) { return folder + "/" + name; }

// Makes the folder and its parents (0700 for those made here).
bool MakeFolders(const std::string& path, std::string& why) {
    std::string sofar;
    size_t pos = 0;
    while (pos <= path.size()) {
        const size_t slash = path.find('/', pos);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        sofar = path.substr(0, end);
        pos = end + 1;
        if (sofar.empty()) continue;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = "the record's folder is not a folder";
        return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The lock on record.lock, held while the file is read, merged and written.
class FolderLock {
public:
    FolderLock(const std::string& folder, std::string& why) {
        Fd = ::open(Join(folder, kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Fd < 0) {
            why = std::strerror(errno);
            return;
        }
        for (int i = 0; i < kLockTries; ++i) {
            if (::flock(Fd, LOCK_EX | LOCK_NB) == 0) {
                Held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            ::usleep(kLockPauseUs);
        }
        why = "another copy of the game holds the record";
    }
    ~FolderLock() {
        if (Fd >= 0) ::close(Fd);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held = false;

private:
    int Fd = -1;
};

// The storage's turn, from RecordStorage::Begin to End, when the folder is a
// working copy of storage kept elsewhere; with none, there is nothing to do.
class StorageTurn {
public:
    StorageTurn(RecordStorage* storage, std::string& why) : Storage(storage) { Held = !Storage || Storage->Begin(why); }
    ~StorageTurn() {
        if (Storage && Held) Storage->End();
    }
    StorageTurn(const StorageTurn&) = delete;
    StorageTurn& operator=(const StorageTurn&) = delete;
    bool Commit(std::string& why) { return !Storage || Storage->Commit(why); }
    bool Held = false;

private:
    RecordStorage* Storage;
};

void AddTally(FactTally& into, const FactTally& add) {
    AddCount(into.Dealt, add.Dealt);
    AddCount(into.RightFirst, add.RightFirst);
    AddCount(into.Wrong, add.Wrong);
    AddCount(into.FishedHolding, add.FishedHolding);
    AddCount(into.AnswerShown, add.AnswerShown);
    AddCount(into.ChildAsked, add.ChildAsked);
    for (auto it = add.WrongCards.rbegin(); it != add.WrongCards.rend(); ++it) AddWrongCard(into, it->Card, it->Count);
    for (int i = add.OutcomeCount - 1; i >= 0; --i) PushOutcome(into, ((add.Outcomes >> i) & 1) != 0);
}

}  // namespace

std::string RecordFolderFromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/purlas-pondlet";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/purlas-pondlet";
    return {};
}

Day Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return static_cast<Day>(now / 86400);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    Day d = static_cast<Day>(now / 86400);
    ParseDayText(buf, d);
    return d;
}

RecordStore::RecordStore(std::string folder) : Folder(std::move(folder)) {
    if (Folder.empty()) StateNow = StoreState::NoStore;
}

std::string RecordStore::FilePath() const { return Folder.empty() ? std::string() : Join(Folder, kRecordFileName); }

std::string RecordStore::StatusText() const {
    std::string out;
    if (!AsideName.empty())
        out += "The record could not be read (" + AsideWhy + "). It is kept aside as " + AsideName +
               ", and a new record has begun.";
    if (StateNow == StoreState::NoStore) {
        out += "The game cannot remember: there is no home folder to keep a record in.";
    } else if (StateNow == StoreState::CannotRemember) {
        if (!out.empty()) out += ' ';
        out += "The game cannot remember: the record cannot be written (" + WriteWhy + ").";
    }
    return out;
}

bool RecordStore::KeepAside() {
    // The time of day in the name; a name already there gets a number, and
    // nothing is ever renamed over another file.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string from = FilePath();
    for (int n = 1; n < 1000; ++n) {
        std::string name = std::string(kRecordFileName) + ".broken-" + stamp;
        if (n > 1) name += "-" + std::to_string(n);
        const std::string to = Join(Folder, name.c_str());
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            AsideName = name;
            return true;
        }
        if (errno == EEXIST) continue;
#else
        errno = EINVAL;  // a C library without renameat2 (the web build)
#endif
        if (errno == EINVAL) {
            // A file system without RENAME_NOREPLACE: look first (under the lock).
            struct stat st {};
            if (::lstat(to.c_str(), &st) == 0) continue;
            if (::rename(from.c_str(), to.c_str()) == 0) {
                AsideName = name;
                return true;
            }
        }
        WriteWhy = std::string("the damaged record cannot be kept aside: ") + std::strerror(errno);
        return false;
    }
    WriteWhy = "the damaged record cannot be kept aside";
    return false;
}

RecordStore::ReadOutcome RecordStore::ReadFile(FamilyRecord& into, bool keepAsideWhenBad) {
    into = FamilyRecord{};
    const BoundedFile file = ReadBoundedFile(FilePath(), kRecordFileBound);
    if (file.Refusal == FileRefusal::Missing) {
        // A dangling link is not a missing record: keep it aside too.
        struct stat st {};
        if (::lstat(FilePath().c_str(), &st) != 0) return ReadOutcome::Read;
    }
    std::string why;
    if (file.Ok()) {
        const ParseResult parsed = ParseRecordText(file.Bytes, into);
        if (parsed.Ok()) return ReadOutcome::Read;
        switch (parsed.Problem) {
            case ParseProblem::NewerVersion: why = "it was written by a newer version of the game"; break;
            case ParseProblem::NotARecord: why = "it is not a record of the game"; break;
            default: why = "it is damaged at line " + std::to_string(parsed.Line); break;
        }
    } else {
        switch (file.Refusal) {
            case FileRefusal::NotRegular: why = "it is not a plain file"; break;
            case FileRefusal::TooLarge: why = "it is far too large"; break;
            case FileRefusal::Unreadable: why = "it cannot be opened"; break;
            default: why = "it is a link to nothing"; break;
        }
    }
    into = FamilyRecord{};
    if (!keepAsideWhenBad) return ReadOutcome::Bad;
    AsideWhy = why;
    if (KeepAside()) return ReadOutcome::KeptAside;
    StateNow = StoreState::CannotRemember;
    return ReadOutcome::CannotKeepAside;
}

std::vector<ChildSettings> RecordStore::PeekChildren() const {
    std::vector<ChildSettings> out;
    if (Folder.empty()) return out;
    const BoundedFile file = ReadBoundedFile(FilePath(), kRecordFileBound);
    if (file.Ok()) record::PeekChildren(file.Bytes, out);
    return out;
}

void RecordStore::LoadAhead() {
    if (!Ahead.valid()) Ahead = std::async(std::launch::async, [this] { LoadNow(); });
}

void RecordStore::Load() {
    if (Ahead.valid()) {
        Ahead.get();
        return;
    }
    LoadNow();
}

void RecordStore::LoadNow() {
    View = FamilyRecord{};
    if (Folder.empty()) return;
    if (Storage) {
        // Storage that cannot be used: the game plays on with no record and
        // says at once that it cannot remember (each save tries again).
        std::string problem = Storage->Problem();
        if (!problem.empty()) {
            StateNow = StoreState::CannotRemember;
            WriteWhy = std::move(problem);
            return;
        }
    }
    // A first look without the lock: a save renames a whole file into place,
    // so this sees the old file or the new one.
    FamilyRecord read;
    if (ReadFile(read, false) == ReadOutcome::Read) {
        View = std::move(read);
        struct stat st {};
        StateNow = ::lstat(FilePath().c_str(), &st) == 0 ? StoreState::Loaded : StoreState::Fresh;
        return;
    }
    // It cannot be used: under the lock, look again (another copy may have
    // just replaced it) and keep it aside.
    std::string why;
    if (!MakeFolders(Folder, why)) {
        StateNow = StoreState::CannotRemember;
        WriteWhy = why;
        return;
    }
    StorageTurn turn(Storage, why);
    if (!turn.Held) {
        StateNow = StoreState::CannotRemember;
        WriteWhy = why;
        return;
    }
    FolderLock lock(Folder, why);
    if (!lock.Held) {
        StateNow = StoreState::CannotRemember;
        WriteWhy = why;
        return;
    }
    StateNow = StoreState::Fresh;
    const ReadOutcome outcome = ReadFile(read, true);
    if (outcome == ReadOutcome::Read) {
        View = std::move(read);
        if (!View.Children.empty()) StateNow = StoreState::Loaded;
    } else if (outcome == ReadOutcome::KeptAside && !turn.Commit(why)) {
        // Kept aside in the working copy only: the storage still holds the
        // damaged record, and the next save keeps it aside again before it
        // writes.
        StateNow = StoreState::CannotRemember;
        WriteWhy = why;
    }
}

RecordStore::ChildDelta& RecordStore::DeltaOf(const std::string& name) {
    ChildDelta& d = Delta[name];
    d.Changes.Settings.Name = name;
    return d;
}

bool RecordStore::ChooseChild(const ChildSettings& settings) {
    if (!ValidChildName(settings.Name)) return false;
    ChildRecord& child = View.FindOrAdd(settings.Name);
    if (!child.KeepRecord) return false;
    child.Settings = settings;
    View.MoveFirst(settings.Name);
    ChildDelta& d = DeltaOf(settings.Name);
    d.Changes.Settings = settings;
    d.SettingsChanged = true;
    View.LastChild = settings.Name;
    LastChildChanged = true;
    Dirty = true;
    return true;
}

void RecordStore::SetKeepRecord(const std::string& name, bool keep) {
    ChildRecord* child = View.Find(name);
    if (!child || child->KeepRecord == keep) return;
    if (!keep) {
        // Nothing about him stays: his tallies go now, his lines at the save.
        ChildRecord bare;
        bare.Settings = child->Settings;
        bare.KeepRecord = false;
        bare.Practice = child->Practice;
        *child = std::move(bare);
        Forgotten.insert(name);
        Delta.erase(name);
        if (View.LastChild == name) View.LastChild.clear();
    } else {
        child->KeepRecord = true;
        ChildDelta& d = DeltaOf(name);
        d.Changes.Settings = child->Settings;
        d.Changes.Practice = child->Practice;
        d.SettingsChanged = d.FlagsChanged = true;
    }
    Dirty = true;
}

void RecordStore::SetPractice(const std::string& name, bool practice) {
    ChildRecord* child = View.Find(name);
    if (!child) return;
    child->Practice = practice;
    if (!child->KeepRecord) return;
    ChildDelta& d = DeltaOf(name);
    d.Changes.Practice = practice;
    d.FlagsChanged = true;
    Dirty = true;
}

void RecordStore::Forget(const std::string& name) {
    View.Forget(name);
    Forgotten.insert(name);
    Delta.erase(name);
    Dirty = true;
}

void RecordStore::MergeInto(FamilyRecord& disk, Day today) const {
    for (const std::string& name : Forgotten) disk.Forget(name);
    for (const auto& [name, d] : Delta) {
        const ChildRecord* mine = View.Find(name);
        if (!mine || !mine->KeepRecord) continue;
        ChildRecord& child = disk.FindOrAdd(name);
        child.KeepRecord = true;
        if (d.SettingsChanged) child.Settings = d.Changes.Settings;
        if (d.FlagsChanged) child.Practice = d.Changes.Practice;
        for (int l = 0; l < kMathLevelCount; ++l) {
            const MathLevel level = static_cast<MathLevel>(l);
            // This run's games of the level follow those in the file: its
            // game numbers count on from the file's.
            const uint32_t before = child.LevelGames[static_cast<size_t>(l)];
            for (const auto& [key, t] : d.Changes.FactsOf(level)) {
                FactTally& into = child.FactsOf(level)[key];
                AddTally(into, t);
                if (t.LastDealtGame > 0) into.LastDealtGame = std::min(kCountCap, before + t.LastDealtGame);
            }
            AddCount(child.LevelGames[static_cast<size_t>(l)], d.Changes.LevelGames[static_cast<size_t>(l)]);
        }
        for (const GameEntry& g : d.Changes.Games) {
            // Keep the games in date order (the other copy may have added later ones).
            auto at = child.Games.end();
            while (at != child.Games.begin() && (at - 1)->Date > g.Date) --at;
            child.Games.insert(at, g);
        }
    }
    if (LastChildChanged && disk.Find(View.LastChild)) {
        disk.LastChild = View.LastChild;
        disk.MoveFirst(View.LastChild);
    }
    for (ChildRecord& c : disk.Children) SummariseOldGames(c, today);
    // Games older than a summed week (a clock set back) join their week.
    for (ChildRecord& c : disk.Children)
        while (!c.Games.empty() && !c.Weeks.empty() && WeekOf(c.Games.front().Date) < c.Weeks.back().Week)
            SummariseOldGames(c, c.Games.front().Date + kGamesKeptDays + 1);
}

bool RecordStore::Save(Day today) {
    if (Folder.empty()) return false;
    auto fail = [&](std::string why) {
        WriteWhy = std::move(why);
        StateNow = StoreState::CannotRemember;
        return false;
    };
    std::string why;
    if (!MakeFolders(Folder, why)) return fail(why);
    // A working copy is brought up to date under the storage's lock first:
    // the other copies' saves are read and summed like the file's.
    StorageTurn turn(Storage, why);
    if (!turn.Held) return fail(why);
    FolderLock lock(Folder, why);
    if (!lock.Held) return fail(why);

    FamilyRecord disk;
    // A damaged file that could not be kept aside is never written over.
    if (ReadFile(disk, true) == ReadOutcome::CannotKeepAside) return false;
    MergeInto(disk, today);
    const std::string text = WriteRecordText(disk);

    const std::string temp = Join(Folder, kTempName);
    // Only the lock's holder writes the temporary file: one left by a copy
    // that was killed while saving is stale.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail(std::strerror(errno));
    bool ok = WriteAll(fd, text, why);
    if (ok && ::fsync(fd) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), FilePath().c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(why);
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Not committed, not saved: this run keeps its changes, and the next
    // save's Begin puts the stored files back before it reads them.
    if (!turn.Commit(why)) return fail(why);

    // This run now sees the sum, the other copy's games included; children
    // whose record is off stay as this run knows them (they are not in the file).
    FamilyRecord view = std::move(disk);
    for (const ChildRecord& c : View.Children)
        if (!c.KeepRecord && !view.Find(c.Settings.Name)) view.Children.push_back(c);
    if (!View.LastChild.empty() && !view.Find(View.LastChild)) view.LastChild = View.LastChild;
    View = std::move(view);
    Delta.clear();
    Forgotten.clear();
    LastChildChanged = false;
    Dirty = false;
    StateNow = StoreState::Loaded;
    WriteWhy.clear();
    return true;
}

}  // namespace pondlet::record
