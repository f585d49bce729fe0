// End-to-end in a real browser: the child's record in the site's storage.
// Debian's chromium, headless, with a profile of its own, driven by
// puppeteer-core; the site is served by python3's http.server.
//  1. Two tabs start on no record; in each a child is named and the game
//     quit (which saves): the record in IndexedDB holds both children.
//  2. A reload: the set-up dialog offers the last child, and the parents'
//     page says the record is kept.
//  3. A damaged record put into the storage: the next start keeps it aside
//     (both names in the storage) and the parents' page says so.
//  4. A commit over another tab's save since the last fill (as without Web
//     Locks) fails and writes nothing.
//  5. Storage refused (indexedDB.open fails): the game plays on, the
//     parents' page says it cannot remember, and the quit ends the game.
// What the game writes on its pages is read from the texts the page draws
// (the canvas's fillText, watched by a script put into the page first).
//
// Usage: node e2e_web_record.mjs SITE_DIR BOARD_PLACES_TOOL OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, serveFolder } from './browser_lib.mjs';

const [siteDir, placesTool, outDir] = process.argv.slice(2);
if (!siteDir || !placesTool || !outDir) {
  console.error('usage: e2e_web_record.mjs SITE_DIR BOARD_PLACES_TOOL OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const PLACES = JSON.parse(execFileSync(placesTool, { encoding: 'utf8' })).places;
const centre = ([l, t, r, b]) => [Math.floor((l + r) / 2), Math.floor((t + b) / 2)];
const BYE_FISH = centre(PLACES.kByeFish);
const HELP_FISH = centre(PLACES.kHelpFish);
const RECORD = '/pondlet-record/record.txt';

let failed = false;
const log = (...a) => console.log(...a);
function check(ok, what) {
  if (!ok) {
    failed = true;
    console.log('FAIL: ' + what);
  }
  return ok;
}

// Every text the page draws, kept in window.drawnTexts; and, when asked,
// IndexedDB refused as some browsers' private windows refuse it.
const WATCH_TEXTS = () => {
  window.drawnTexts = [];
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (t, ...rest) {
    window.drawnTexts.push(String(t));
    return fill.call(this, t, ...rest);
  };
};
const REFUSE_STORAGE = () => {
  IDBFactory.prototype.open = function () { throw new DOMException('refused for the test', 'InvalidStateError'); };
};

const { port, proc: server } = await serveFolder(siteDir);
const site = `http://127.0.0.1:${port}/`;
const profile = mkdtempSync(path.join(os.tmpdir(), 'pondlet-record-profile-'));
const started = Date.now();
let browser;
for (const signal of ['SIGTERM', 'SIGINT']) {
  process.on(signal, async () => {
    server.kill();
    if (browser) await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
    process.exit(1);
  });
}
const consoleLines = [];

// A tab of the game, with the few moves this test makes in it.
async function openTab({ refuseStorage = false } = {}) {
  const page = await browser.newPage();
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  await page.evaluateOnNewDocument(WATCH_TEXTS);
  if (refuseStorage) await page.evaluateOnNewDocument(REFUSE_STORAGE);
  const tab = {
    page,
    pageLog: () => page.evaluate(() => window.Pondlet.log),
    record: () => page.evaluate(() => window.Pondlet.record),
    texts: () => page.evaluate(() => window.drawnTexts.slice()),
    forgetTexts: () => page.evaluate(() => { window.drawnTexts.length = 0; }),
    shoot: (name) => page.screenshot({ path: path.join(outDir, name) }),
    dialogShown: () => page.evaluate(() => document.getElementById('dialog').style.display === 'block'),
    async open() {
      await page.bringToFront();
      await page.goto(site);
      await page.waitForFunction(() => window.Pondlet.log && window.Pondlet.log.firstDialogMs > 0, { timeout: 15000 });
    },
    // Waits until the game waits for the person with every sound ended.
    async settle(quietMs = 300, limitMs = 30000) {
      const until = Date.now() + limitMs;
      await new Promise((r) => setTimeout(r, 100));
      while (Date.now() < until) {
        const ok = await page.evaluate((q) => {
          const l = window.Pondlet.log;
          const t = performance.now();
          const lastEnd = l.sounds.reduce((m, s) => Math.max(m, s.t + s.ms), 0);
          return l.idleSince >= 0 && t - l.idleSince >= q && t - lastEnd >= q;
        }, quietMs);
        if (ok) return;
        await new Promise((r) => setTimeout(r, 50));
      }
    },
    async click([bx, by]) {
      const [x, y] = await page.evaluate((bx, by) => {
        const c = document.getElementById('board');
        const r = c.getBoundingClientRect();
        const k = r.width / c.width;
        return [r.left + (((c.width - 632) >> 1) + bx + 0.5) * k, r.top + (((c.height - 428) >> 1) + by + 0.5) * k];
      }, bx, by);
      await page.mouse.click(x, y);
    },
    async waitDialog(shown) {
      await page.waitForFunction((s) => (document.getElementById('dialog').style.display === 'block') === s,
        { timeout: 10000 }, shown);
    },
    // The set-up dialog answered: a name typed over the one offered, or the one offered kept.
    async answerSetup(name) {
      await page.bringToFront();
      if (name) await page.keyboard.type(name);
      await page.keyboard.press('Enter');
      await tab.waitDialog(false);
      await tab.settle();
    },
    // The parents' page through the Help fish's "How is NAME doing?"; its texts.
    async parentsPage(shot) {
      await page.bringToFront();
      await tab.click(HELP_FISH);
      await tab.waitDialog(true);
      await tab.forgetTexts();
      // The button below OK, at its place in the menu's 186 by 112 units.
      const [l, t, w, h] = await page.evaluate(() => {
        const r = document.getElementById('dialog').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      });
      await page.mouse.click(l + w * 93 / 186, t + h * 94 / 112);
      await new Promise((r) => setTimeout(r, 1500));
      await tab.shoot(shot);
      const texts = await tab.texts();
      await page.keyboard.press('Escape');
      await tab.settle();
      return texts;
    },
    // The Bye fish and Yes: the game saves and ends.
    async quit() {
      await page.bringToFront();
      await tab.click(BYE_FISH);
      await tab.waitDialog(true);
      await page.keyboard.press('y');
      await page.waitForFunction(() => document.getElementById('ended').style.display === 'block', { timeout: 15000 });
    },
    // The site's storage as IndexedDB holds it: each file's path and text.
    stored: () => page.evaluate(() => new Promise((resolve, reject) => {
      const req = indexedDB.open('/pondlet-record');
      req.onerror = () => reject(req.error);
      req.onsuccess = () => {
        const db = req.result;
        const out = {};
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(out); return; }
        const t = db.transaction(['FILE_DATA'], 'readonly');
        const c = t.objectStore('FILE_DATA').openCursor();
        c.onsuccess = (e) => {
          const cur = e.target.result;
          if (!cur) return;
          const v = cur.value;
          out[cur.key] = v.contents ? new TextDecoder().decode(v.contents) : '(folder)';
          cur.continue();
        };
        t.oncomplete = () => { db.close(); resolve(out); };
      };
    })),
  };
  return tab;
}
const namesIn = (stored) => Object.keys(stored).filter((k) => k !== '/pondlet-record').map((k) => k.replace('/pondlet-record/', ''));
const childLines = (text) => (text || '').split('\n').filter((l) => l.startsWith('child '));

try {
  browser = await launchChromium({ width: 1264, height: 856, userDataDir: profile });

  // --- 1. Two tabs, no record yet: each names a child and quits ---------------------
  // (A tab in the background gets no frames: each is opened in front.)
  const one = await openTab();
  await one.open();
  const two = await openTab();
  await two.open();
  let r = await one.record();
  log(`first start: the set-up dialog's first frame ${Math.round((await one.pageLog()).firstDialogMs)} ms after ` +
      `navigation; the record's folder filled in ${r.fillMs.toFixed(1)} ms`);
  check(r.problem === '', `the storage can be used (${r.problem})`);
  check(namesIn(await one.stored()).length === 0, 'no record is stored before the first game');
  // Both tabs read the empty storage; Ada's tab saves first, then Bo's,
  // which must find Ada's record in the storage and add to it.
  await one.answerSetup('Ada');
  await two.answerSetup('Bo');
  await one.quit();
  r = await one.record();
  check(r.saves.length === 1 && r.saves[0].ok, 'the quit saved the record: ' + JSON.stringify(r.saves) + ' ' + await one.page.evaluate(() => PondletRecord.why));
  let stored = await one.stored();
  check(childLines(stored[RECORD]).some((l) => l.startsWith('child "Ada"')), 'the stored record holds Ada');
  await two.quit();
  r = await two.record();
  check(r.saves.length === 1 && r.saves[0].ok, 'the second tab saved too');
  log(`saves: ${[...(await one.record()).saves, ...r.saves].map((s) => s.ms.toFixed(1) + ' ms').join(', ')} ` +
      `(lock, fill, write, commit); Web Locks ${r.locks ? 'used' : 'missing'}; ` +
      `asked to keep the site's storage, the browser answered ${JSON.stringify(r.persisted)}`);
  check(r.locks === true, 'the saves take the Web Lock');
  stored = await two.stored();
  const children = childLines(stored[RECORD]);
  check(children.length === 2 && children.some((l) => l.startsWith('child "Ada"')) &&
        children.some((l) => l.startsWith('child "Bo"')),
        'the stored record holds both tabs\' children: ' + children.join(' | '));
  check(/^last "Bo"$/m.test(stored[RECORD] || ''), 'Bo played last');
  check(/^  fact /m.test(stored[RECORD] || ''), 'the deals are in the stored record');
  writeFileSync(path.join(outDir, 'stored_record.txt'), stored[RECORD] || '');
  await two.page.close();

  // --- 2. A reload: the dialog offers Bo; the parents' page says it keeps his record ---
  await one.forgetTexts();
  await one.open();
  await one.settle();
  await one.shoot('setup_after_reload.png');
  const setupTexts = await one.texts();
  check(setupTexts.includes('Bo') && setupTexts.includes('Ada'), 'the set-up dialog lists Bo and Ada');
  await one.answerSetup('');  // the name offered kept
  let texts = await one.parentsPage('parents_page_kept.png');
  check(texts.some((t) => t.includes("Purla keeps a record of Bo's games")), 'the parents\' page says Bo\'s record is kept');
  await one.quit();
  stored = await one.stored();
  check(childLines(stored[RECORD]).length === 2, 'the offered name is Bo, no new child: ' + childLines(stored[RECORD]).join(' | '));

  // --- 3. A damaged record in the storage is kept aside --------------------------------
  const damaged = 'purlas-pondlet-record 1\nlast "Bo"\nchild "Bo" skill=easy level=addition-0-12 record=on practice=on\n  fact addi';
  // Through the page's file system and its own commit.
  await one.page.evaluate((path, text) => new Promise((resolve, reject) => {
    FS.writeFile(path, text);
    PondletRecord.sync(false, (err) => (err ? reject(err) : resolve()));
  }), RECORD, damaged);
  check((await one.stored())[RECORD] === damaged, 'the damaged record is in the storage');
  await one.forgetTexts();
  await one.open();
  await one.settle();
  check(!(await one.texts()).includes('Bo'), 'the set-up dialog offers nobody from the damaged record');
  await one.answerSetup('Cy');
  stored = await one.stored();
  const aside = namesIn(stored).filter((n) => /^record\.txt\.broken-\d{8}-\d{6}(-\d+)?$/.test(n));
  check(aside.length === 1 && stored['/pondlet-record/' + aside[0]] === damaged,
        'the damaged record is kept aside in the storage with its bytes: ' + namesIn(stored).join(', '));
  texts = await one.parentsPage('parents_page_kept_aside.png');
  check(texts.some((t) => t.includes('kept aside as') && t.includes('record.txt.broken-')) ||
        texts.join(' ').includes('kept aside as record.txt.broken-'),
        'the parents\' page says the record was kept aside');
  await one.quit();
  stored = await one.stored();
  check(namesIn(stored).includes('record.txt') && namesIn(stored).includes(aside[0]),
        'after the save both names are in the storage: ' + namesIn(stored).join(', '));
  check(childLines(stored[RECORD]).length === 1 && childLines(stored[RECORD])[0].startsWith('child "Cy"'),
        'the new record begins with Cy');
  await one.page.close();

  // --- 4. A commit over a save another tab made since this one's fill ----------------
  // (Web Locks keep the tabs' saves apart; without them this can happen.)
  // It fails and writes nothing: the game keeps its changes for its next save.
  const first = await openTab();
  await first.open();
  const second = await openTab();
  await second.open();
  const syncIn = (tab, fromStorage, text) => tab.page.evaluate((fromStorage, text, file) => new Promise((resolve) => {
    if (text !== null) FS.writeFile(file, text);
    PondletRecord.sync(fromStorage, (err) => resolve(err ? err.name : ''));
  }), fromStorage, text, RECORD);
  check(await syncIn(first, true, null) === '', 'the first tab fills its folder');
  check(await syncIn(second, false, 'the second tab\'s save') === '', 'the second tab commits');
  const refusedCommit = await syncIn(first, false, 'the first tab\'s save');
  check(refusedCommit === 'conflict', `the first tab's commit over it fails (${refusedCommit})`);
  check((await first.stored())[RECORD] === 'the second tab\'s save', 'the second tab\'s save stands');
  check(await syncIn(first, true, null) === '' && await syncIn(first, false, 'the first tab\'s next save') === '',
        'after a fill the first tab commits');
  check((await first.stored())[RECORD] === 'the first tab\'s next save', 'and its save is stored');
  await first.page.close();
  await second.page.close();

  // --- 5. Storage refused: the game plays on and says it cannot remember ---------------
  const refused = await openTab({ refuseStorage: true });
  consoleLines.length = 0;
  await refused.open();
  r = await refused.record();
  check(r.problem !== '', 'the page knows the storage is refused');
  log(`storage refused: "${r.problem}"`);
  await refused.answerSetup('Dee');
  const heard = (await refused.pageLog()).sounds.map((s) => s.name);
  check(heard[0] === 'intro.wav', 'the game plays: Purla introduces herself (' + heard.slice(0, 3).join(' ') + ')');
  texts = await refused.parentsPage('parents_page_cannot_remember.png');
  const joined = texts.join(' ');
  check(joined.includes('cannot remember') && joined.includes(r.problem),
        'the parents\' page says the game cannot remember, and why');
  check(await refused.page.evaluate(() => document.getElementById('board').style.display === 'block'), 'the game plays on');
  await refused.quit();
  r = await refused.record();
  check(r.saves.every((s) => !s.ok), 'nothing is said to be saved');
  const errors = consoleLines.filter((t) => /page error|abort/i.test(t));
  check(errors.length === 0, 'no errors on the page: ' + errors.join(' | '));
  log(`the whole test took ${Math.round((Date.now() - started) / 1000)} s`);
} catch (e) {
  failed = true;
  console.log('FAIL: ' + (e && e.stack ? e.stack : e));
} finally {
  if (browser) await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failed ? 'FAILED' : 'PASS');
process.exit(failed ? 1 : 0);
