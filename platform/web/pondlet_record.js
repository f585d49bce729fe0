// The child's record in the browser (an emscripten JS library): the page's
// folder /pondlet-record, where the game's record store keeps record.txt as
// on the desktop, is a working copy of the site's IndexedDB database of the
// same name (IDBFS's layout: one entry per file, keyed by its path, with its
// time and mode).
//
//  - Before the program starts (a run dependency beside the fonts), the
//    folder is filled from the database.
//  - A save (RecordStorage in record/record_store.h): Begin takes the Web
//    Lock "pondlet-record" that every tab of the site shares, then fills the
//    folder again, so the store reads what another tab saved; the store
//    writes its temporary file and renames it; Commit writes the folder's
//    changes in one IndexedDB transaction, all or nothing; End releases the
//    lock. The game waits for each step through Asyncify.
//  - Each side is made to hold exactly the other's files: a commit that
//    failed is undone in the folder by the next fill.
//  - The commit is the only write: the store's flushes (fsync) write
//    nothing to the database, and a commit writes only over the files the
//    last fill saw (another tab's save in between, possible only without
//    Web Locks, makes it fail and write nothing).
//
// What the page learnt is in window.Pondlet.record: how long the first fill
// took, why storage cannot be used, each save's time, whether Web Locks are
// there, and what the browser answered when asked to keep the site's storage.
mergeInto(LibraryManager.library, {
  $PondletRecord__deps: ['$IDBFS', '$FS', '$MEMFS'],
  $PondletRecord__postset: 'PondletRecord.init();',
  $PondletRecord: {
    folder: '/pondlet-record',
    store: 'FILE_DATA',  // IDBFS.DB_STORE_NAME: the database in IDBFS's own layout
    db: null,
    seen: null,  // the stored files' times as the last fill or commit left them
    why: '',
    release: null,
    begunAt: 0,
    lockMs: 3000,   // a save waits this long for another tab's save to end
    waitMs: 10000,  // and this long for the browser's storage to answer
    info: { fillMs: -1, fillWaitMs: -1, problem: '', locks: false, saves: [], persisted: null },
    init: function () {
      window.Pondlet = window.Pondlet || {};
      window.Pondlet.record = PondletRecord.info;
      var pre = Module['preRun'];
      Module['preRun'] = !pre ? [] : typeof pre === 'function' ? [pre] : pre;
      Module['preRun'].push(PondletRecord.fillFirst);
      // The database is opened (made, on a first visit: tens of ms) while
      // the program downloads and compiles; the fill waits for it.
      PondletRecord.started = performance.now();
      PondletRecord.open(function () {});
    },
    // Plain words for why the storage failed, as the parents' page shows them.
    say: function (err) {
      var name = err && err.name ? err.name : String(err);
      if (name === 'QuotaExceededError') return "the browser's storage for this site is full";
      if (name === 'no storage') return 'this browser keeps no storage for the page';
      if (name === 'timeout') return "the browser's storage does not answer";
      if (name === 'conflict') return 'another copy of the game saved at the same moment';
      return "the browser's storage failed (" + name + ')';
    },
    fail: function (name) { var e = new Error(name); e.name = name; return e; },
    // The database, opened once (again after the browser closed it, as when
    // the site's data is cleared while the page is open).
    opening: null,  // the callbacks waiting for the database being opened
    open: function (callback) {
      var R = PondletRecord;
      if (R.db) return callback(null, R.db);
      if (R.opening) return R.opening.push(callback);
      R.opening = [callback];
      var opened = function (err, db) {
        var waiting = R.opening;
        R.opening = null;
        waiting.forEach(function (cb) { cb(err, db); });
      };
      var factory = null;
      try { factory = typeof indexedDB !== 'undefined' ? indexedDB : null; } catch (e) {}
      if (!factory) return opened(R.fail('no storage'));
      var req;
      try {
        req = factory.open(R.folder, IDBFS.DB_VERSION);
      } catch (e) {
        return opened(R.fail('no storage'));
      }
      req.onupgradeneeded = function (e) {
        var db = e.target.result;
        var files = db.objectStoreNames.contains(R.store) ? e.target.transaction.objectStore(R.store)
                                                          : db.createObjectStore(R.store);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () {
        var db = req.result;
        db.onclose = function () { if (R.db === db) R.db = null; };
        db.onversionchange = function () { db.close(); if (R.db === db) R.db = null; };
        R.db = db;
        opened(null, db);
      };
      req.onerror = function (e) {
        e.preventDefault();
        opened(R.fail('no storage'));
      };
      req.onblocked = function () {};
    },
    // The stored files' times, by path, read in the transaction t.
    listStored: function (t, callback) {
      var entries = {};
      var cursor = t.objectStore(PondletRecord.store).index('timestamp').openKeyCursor();
      cursor.onsuccess = function (e) {
        var c = e.target.result;
        if (!c) return callback(entries);
        entries[c.primaryKey] = c.key;
        c.continue();
      };
    },
    // Makes one side hold exactly the other's files: fromStorage, the folder
    // the database's; else the database the folder's. Either is one
    // transaction; the folder changes only once the reading one is complete.
    //
    // A commit writes only over the files the last fill saw: when another tab
    // saved in between (possible only without Web Locks), it is undone and
    // fails, and the game keeps its changes for its next save, which reads
    // that tab's record first.
    sync: function (fromStorage, callback) {
      var R = PondletRecord;
      var finished = false;
      var t = null;
      var conflict = null;
      // A storage that does not answer: the transaction is undone and the
      // step fails. One already committing cannot be undone: its own end
      // decides, so that a failure is never reported for what was written.
      var timer = setTimeout(function () {
        if (t) {
          try { t.abort(); } catch (e) { return; }
        }
        finish(R.fail('timeout'));
      }, R.waitMs);
      function finish(err) {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        callback(err || null);
      }
      R.open(function (err, db) {
        if (finished) return;
        if (err) return finish(err);
        var local;
        try {
          var mount = FS.lookupPath(R.folder).node.mount;
          IDBFS.getLocalSet(mount, function (e, set) { if (e) throw e; local = set.entries; });
        } catch (e) {
          return finish(e);
        }
        var differs = function (a, b) { return !a || !b || a.getTime() !== b.getTime(); };
        try {
          t = fromStorage ? db.transaction([R.store], 'readonly')
                          : db.transaction([R.store], 'readwrite', { durability: 'strict' });
        } catch (e) {
          R.db = null;
          return finish(e);
        }
        var loaded = {};
        var stored = {};
        t.onabort = function () { finish(conflict || t.error || R.fail('AbortError')); };
        t.oncomplete = function () {
          if (!fromStorage) {
            R.seen = {};
            Object.keys(local).forEach(function (path) { R.seen[path] = local[path].timestamp; });
            return finish(null);
          }
          R.seen = stored;
          // The folder takes the stored files: removed first, deepest first,
          // then written, parents first, with their stored times.
          try {
            Object.keys(local).sort().reverse().forEach(function (path) {
              if (stored[path] === undefined) IDBFS.removeLocalEntry(path, function (e) { if (e) throw e; });
            });
            Object.keys(loaded).sort().forEach(function (path) {
              IDBFS.storeLocalEntry(path, loaded[path], function (e) { if (e) throw e; });
            });
          } catch (e) {
            return finish(e);
          }
          finish(null);
        };
        R.listStored(t, function (list) {
          stored = list;
          var files = t.objectStore(R.store);
          if (fromStorage) {
            Object.keys(stored).forEach(function (path) {
              if (!differs(stored[path], local[path] && local[path].timestamp)) return;
              files.get(path).onsuccess = function (e) { loaded[path] = e.target.result; };
            });
            return;
          }
          var seen = R.seen || {};
          var changed = Object.keys(stored).some(function (path) { return differs(stored[path], seen[path]); }) ||
                        Object.keys(seen).some(function (path) { return !stored[path]; });
          if (changed) {
            conflict = R.fail('conflict');
            t.abort();
            return;
          }
          Object.keys(local).forEach(function (path) {
            if (!differs(local[path].timestamp, stored[path])) return;
            IDBFS.loadLocalEntry(path, function (e, entry) {
              if (e) { t.abort(); return; }
              files.put(entry, path);
            });
          });
          Object.keys(stored).forEach(function (path) {
            if (!local[path]) files.delete(path);
          });
        });
      });
    },
    // The first fill, before the program starts.
    fillFirst: function () {
      var R = PondletRecord;
      var started = performance.now();
      addRunDependency('record');
      var done = function (err) {
        // From the opening of the database, and the wait the program had for it.
        R.info.fillMs = performance.now() - R.started;
        R.info.fillWaitMs = performance.now() - started;
        R.info.problem = err ? R.say(err) : '';
        if (err) console.warn('The record cannot be kept in this browser: ' + R.info.problem);
        removeRunDependency('record');
      };
      try {
        FS.mkdir(R.folder);
        // IDBFS without its syncfs: emscripten's fsync under Asyncify would
        // otherwise write the whole folder to the database at each of the
        // store's flushes, its temporary file too, in transactions of its
        // own; here a flush does nothing and the commit after the rename is
        // the one write.
        var type = Object.assign({}, IDBFS);
        delete type.syncfs;
        FS.mount(type, {}, R.folder);
      } catch (e) {
        return done(e);
      }
      R.sync(true, done);
    },
    // Takes the lock every tab of the site shares; without Web Locks (an old
    // browser, a page not served from a secure origin) the save goes on
    // unlocked: the fill just before it still reads the other tab's saves.
    lock: function (callback) {
      var R = PondletRecord;
      var locks = navigator.locks;
      R.info.locks = !!(locks && locks.request);
      if (!R.info.locks) return callback(true);
      var ctl = typeof AbortController !== 'undefined' ? new AbortController() : null;
      var timer = ctl ? setTimeout(function () { ctl.abort(); }, R.lockMs) : null;
      var granted = false;
      try {
        locks.request('pondlet-record', ctl ? { signal: ctl.signal } : {}, function () {
          granted = true;
          if (timer) clearTimeout(timer);
          return new Promise(function (release) {
            R.release = release;
            callback(true);
          });
        }).catch(function (e) {
          if (timer) clearTimeout(timer);
          if (granted) return;
          if (e && e.name === 'AbortError') callback(false, 'another copy of the game holds the record');
          else callback(true);  // the browser will not lock here: as without Web Locks
        });
      } catch (e) {
        if (timer) clearTimeout(timer);
        callback(true);
      }
    },
    unlock: function () {
      var release = PondletRecord.release;
      PondletRecord.release = null;
      if (release) release();
    },
    // Asks once, after the first save that worked, that the browser keep the
    // site's storage rather than clear it when space runs short.
    askToPersist: function () {
      var R = PondletRecord;
      if (R.info.persisted !== null) return;
      R.info.persisted = 'asked';
      var s = navigator.storage;
      if (!s || !s.persist) { R.info.persisted = 'unavailable'; return; }
      s.persisted().then(function (already) { return already || s.persist(); })
        .then(function (granted) { R.info.persisted = !!granted; }, function () { R.info.persisted = false; });
    },
  },

  pondlet_record_problem__deps: ['$PondletRecord'],
  pondlet_record_problem: function (out, size) {
    stringToUTF8(PondletRecord.info.problem, out, size);
  },
  pondlet_record_why__deps: ['$PondletRecord'],
  pondlet_record_why: function (out, size) {
    stringToUTF8(PondletRecord.why, out, size);
  },
  pondlet_record_begin__deps: ['$PondletRecord'],
  pondlet_record_begin: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var R = PondletRecord;
      R.begunAt = performance.now();
      R.lock(function (held, why) {
        if (!held) {
          R.why = why;
          wakeUp(0);
          return;
        }
        R.sync(true, function (err) {
          if (err) {
            R.why = R.say(err);
            R.unlock();
            wakeUp(0);
            return;
          }
          wakeUp(1);
        });
      });
    });
  },
  pondlet_record_commit__deps: ['$PondletRecord'],
  pondlet_record_commit: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var R = PondletRecord;
      R.sync(false, function (err) {
        R.info.saves.push({ ms: performance.now() - R.begunAt, ok: !err });
        if (err) {
          R.why = R.say(err);
          wakeUp(0);
          return;
        }
        R.askToPersist();
        wakeUp(1);
      });
    });
  },
  pondlet_record_end__deps: ['$PondletRecord'],
  pondlet_record_end: function () { PondletRecord.unlock(); },
});
