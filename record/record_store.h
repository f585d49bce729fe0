// The family's record on disk: one text file (record/record_format.h) in
// $XDG_DATA_HOME/purlas-pondlet/ (~/.local/share/purlas-pondlet/ when that
// is unset; with no home folder there is no store and the game keeps nothing).
//
// Safety:
//  - The file is read through ReadBoundedFile (a regular file of at most
//    kRecordFileBound bytes, never blocking on a FIFO or a device).
//  - A file that cannot be used (damaged, cut short, of a newer version, not
//    a regular file, too large, unreadable) is renamed aside, never
//    overwritten: "record.txt.broken-YYYYMMDD-HHMMSS" (then "-2", "-3"...),
//    and the game starts with no record; Status() says so.
//  - A save writes "record.txt.tmp", flushes it to the disk, renames it over
//    "record.txt" and flushes the folder: a kill at any moment leaves the old
//    file or the new one.
//  - Two copies of the game at once: a save takes an exclusive lock on
//    "record.lock", reads the file again, adds this run's changes since its
//    last save (counts as increments, new games, changed choices) and writes
//    the sum, so neither copy's games are lost.
//  - A folder that cannot be written (read-only, full): the game plays on,
//    keeps its changes for a later save, and Status() says it cannot remember.
//  - A child's name is only ever data inside the file; no path is made of it.
//  - Where the folder is a working copy of storage kept elsewhere (the
//    browser's storage for the site, RecordStorage below), a save takes that
//    storage's lock, brings the copy up to date, reads, merges and writes as
//    above, and commits the copy back in one step: the same file, the same
//    rules. Storage that cannot be used, or a commit that fails, is a folder
//    that cannot be written.
#pragma once

#include <cstddef>
#include <future>
#include <map>
#include <vector>
#include <set>
#include <string>

#include "record/child_record.h"

namespace pondlet::record {

inline constexpr size_t kRecordFileBound = 4u << 20;
inline constexpr const char* kRecordFileName = "record.txt";

// The store's folder from the environment: $XDG_DATA_HOME/purlas-pondlet when
// that is an absolute path, else $HOME/.local/share/purlas-pondlet; empty when
// neither is set (no store).
std::string RecordFolderFromEnvironment();

// Today in local time, as a record day.
Day Today();

enum class StoreState {
    NoStore,         // no home folder: nothing is kept
    Fresh,           // no record yet (a first start)
    Loaded,          // the record was read
    CannotRemember,  // the last save failed (WriteProblem says why); changes are kept for the next
};

// The storage behind a record folder that is only a working copy (the web
// platform's: the page's file system, filled from the browser's storage).
class RecordStorage {
public:
    virtual ~RecordStorage() = default;
    // Why the storage cannot be used at all, as the folder was first filled
    // (empty: it can); asked before the record is read.
    virtual std::string Problem() = 0;
    // Takes the lock the game's other copies share on the storage and brings
    // the folder up to date from it (its files as they are stored, no more,
    // no fewer); false, with why, when either cannot be done (nothing is held then).
    virtual bool Begin(std::string& why) = 0;
    // Hands every change of the folder to the storage in one commit, all or
    // nothing; false, with why, when it failed (the storage keeps what it had).
    virtual bool Commit(std::string& why) = 0;
    // Releases the lock Begin took.
    virtual void End() = 0;
};

class RecordStore {
public:
    // folder: where the record lives (empty: no store).
    explicit RecordStore(std::string folder);

    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The folder is a working copy of this storage (null: the folder is the
    // record's own). Before Load.
    void UseStorage(RecordStorage* storage) { Storage = storage; }

    // Reads the record. A file that cannot be used is kept aside (see above).
    // After LoadAhead, waits for that reading instead.
    void Load();
    // Begins reading the record on a thread of its own (the program does so
    // once its set-up dialog shows); nothing else may be asked of the store
    // until Load has returned.
    void LoadAhead();
    // The known children's choices for the set-up dialog, the last who
    // played first, read quickly before Load (see PeekChildren in
    // record_format.h); none when the file cannot say. Not while reading ahead.
    std::vector<ChildSettings> PeekChildren() const;

    // The record as this run sees it: the file as last read or written, with
    // this run's changes.
    const FamilyRecord& Family() const { return View; }
    const ChildRecord* Child(const std::string& name) const { return View.Find(name); }
    // The last child who played, or nothing.
    const ChildRecord* LastChild() const { return View.Find(View.LastChild); }

    StoreState State() const { return StateNow; }
    // The name a damaged file was given when kept aside this run (empty: none).
    const std::string& KeptAsideAs() const { return AsideName; }
    // Why the last save failed, in plain words ("No space left on device").
    const std::string& WriteProblem() const { return WriteWhy; }
    // One or two sentences for the parents' page: empty when all is well.
    std::string StatusText() const;
    // The record file's full path (empty: no store).
    std::string FilePath() const;

    // ---- Changes (each is written at the next Save) ----------------------
    // The child chosen in the set-up dialog: his choices are kept and he is
    // the last child who played. False when no record is kept for him (his
    // record is off, or the name cannot be kept); nothing is noted then.
    bool ChooseChild(const ChildSettings& settings);
    // A change to the child's tallies or games: `change` is applied to his
    // record and to this run's changes (which start at zero), so it must
    // only add (AddCount, PushOutcome, AddWrongCard, appending a game).
    // Nothing happens when no record is kept for him.
    template <class F>
    void Note(const std::string& name, F change) {
        ChildRecord* child = View.Find(name);
        if (!child || !child->KeepRecord) return;
        change(*child);
        ChildDelta& d = DeltaOf(name);
        change(d.Changes);
        Dirty = true;
    }
    // Keep a record of the child (default) or not: off, everything about him
    // is removed from the file at the next save and nothing more is noted.
    void SetKeepRecord(const std::string& name, bool keep);
    // The deal practises his weak facts (default on).
    void SetPractice(const std::string& name, bool practice);
    // Removes the child's record from the file (at the next save).
    void Forget(const std::string& name);

    // Something changed since the last save.
    bool Dirty = false;
    // Writes the record (see above); `today` dates the summing of old games.
    // False when it could not be written (State() is CannotRemember then).
    bool Save(Day today);

private:
    struct ChildDelta {
        ChildRecord Changes;  // counts as increments, outcomes and games this run added
        bool SettingsChanged = false;
        bool FlagsChanged = false;
    };
    ChildDelta& DeltaOf(const std::string& name);
    enum class ReadOutcome { Read, Bad, KeptAside, CannotKeepAside };
    // Reads the file (a missing one is an empty record); a file that cannot
    // be used is kept aside when keepAsideWhenBad (under the lock), else only
    // reported as Bad.
    ReadOutcome ReadFile(FamilyRecord& into, bool keepAsideWhenBad);
    bool KeepAside();
    void LoadNow();
    std::future<void> Ahead;
    void MergeInto(FamilyRecord& disk, Day today) const;

    std::string Folder;
    RecordStorage* Storage = nullptr;
    FamilyRecord View;
    std::map<std::string, ChildDelta> Delta;
    std::set<std::string> Forgotten;
    bool LastChildChanged = false;
    StoreState StateNow = StoreState::Fresh;
    std::string AsideName;
    std::string AsideWhy;
    std::string WriteWhy;
};

}  // namespace pondlet::record
