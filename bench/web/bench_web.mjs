// Benchmarks of the game in a browser (Debian's chromium, headless, through
// puppeteer-core from tests/web): each figure beside a reference measured in
// the same run.
//   - the first frame of the set-up dialog after navigation, against the
//     first frame of a bare page that draws one canvas (median of 5 fresh loads);
//   - the whole download until the card table, against the site's files;
//   - the main thread's busy time while idle at the set-up dialog and at the
//     card table, as a share of one core, against the bare page idle;
//   - the card table of a seeded game, shot for board_diff.py to compare
//     with the desktop build's (desktop_table.sh);
//   - with RECORD_FILE (a child's record, as write_sample_record makes one)
//     in the site's storage: the first frame of the set-up dialog again, how
//     long the record's folder took to fill, and the save the game makes once
//     the child is chosen (the storage's lock, the fill, the merge and write,
//     the commit), against the start with no record (median of 5 each).
// Usage: node bench_web.mjs SITE_DIR OUT_DIR [RECORD_FILE]
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium, serveFolder as serve } from '../../tests/web/browser_lib.mjs';
const [siteDir, outDir, recordFile] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[s.length >> 1]; };

// The reference: a bare page that draws a canvas when it has loaded.
const refDir = mkdtempSync(path.join(os.tmpdir(), 'pondlet-bench-'));
writeFileSync(path.join(refDir, 'index.html'), `<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id="c" width="632" height="428"></canvas><script>
window.firstFrameMs = -1;
addEventListener('load', () => { const x = document.getElementById('c').getContext('2d');
  x.fillStyle = '#c84'; x.fillRect(0, 0, 632, 428); requestAnimationFrame(() => { window.firstFrameMs = performance.now(); }); });
</script></body></html>`);

const site = await serve(siteDir);
const ref = await serve(refDir);
const browser = await launchChromium({ width: 632, height: 428 });
const results = {};
try {
  async function freshPage() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    return { context, page };
  }
  const game = [], bare = [];
  for (let i = 0; i < 5; i++) {
    let { context, page } = await freshPage();
    await page.goto(`http://127.0.0.1:${ref.port}/`);
    await page.waitForFunction(() => window.firstFrameMs > 0);
    bare.push(await page.evaluate(() => window.firstFrameMs));
    await context.close();
    ({ context, page } = await freshPage());
    await page.goto(`http://127.0.0.1:${site.port}/`);
    await page.waitForFunction(() => window.Pondlet.log && window.Pondlet.log.firstDialogMs > 0, { timeout: 20000 });
    game.push(await page.evaluate(() => window.Pondlet.log.firstDialogMs));
    await context.close();
  }
  results.firstDialogFrameMs = { median: median(game), runs: game.map(Math.round) };
  results.bareFirstFrameMs = { median: median(bare), runs: bare.map(Math.round) };

  if (recordFile) {
    // Each load in a fresh context whose storage holds the record: put there
    // by a first visit, then the page opened anew.
    const text = readFileSync(recordFile, 'utf8');
    const frames = [], fills = [], emptyFills = [], emptyWaits = [], saves = [];
    for (let i = 0; i < 5; i++) {
      const { context, page } = await freshPage();
      await page.goto(`http://127.0.0.1:${site.port}/`);
      await page.waitForFunction(() => window.Pondlet.log && window.Pondlet.log.firstDialogMs > 0, { timeout: 20000 });
      emptyFills.push(await page.evaluate(() => window.Pondlet.record.fillMs));
      emptyWaits.push(await page.evaluate(() => window.Pondlet.record.fillWaitMs));
      await page.evaluate((t) => new Promise((resolve, reject) => {
        FS.writeFile('/pondlet-record/record.txt', t);
        PondletRecord.sync(false, (err) => (err ? reject(err) : resolve()));
      }), text);
      const again = await context.newPage();
      await again.setCacheEnabled(false);
      await page.close();
      await again.goto(`http://127.0.0.1:${site.port}/`);
      await again.waitForFunction(() => window.Pondlet.log && window.Pondlet.log.firstDialogMs > 0, { timeout: 20000 });
      frames.push(await again.evaluate(() => window.Pondlet.log.firstDialogMs));
      fills.push(await again.evaluate(() => window.Pondlet.record.fillMs));
      await again.keyboard.press('Enter');
      await again.waitForFunction(() => window.Pondlet.record.saves.length > 0, { timeout: 20000 });
      const save = await again.evaluate(() => window.Pondlet.record.saves[0]);
      if (!save.ok) throw new Error('the save with the record failed');
      saves.push(save.ms);
      await context.close();
    }
    results.withRecord = {
      recordBytes: Buffer.byteLength(text),
      firstDialogFrameMs: { median: median(frames), runs: frames.map(Math.round) },
      fillMs: { median: median(fills), runs: fills.map((x) => +x.toFixed(1)) },
      emptyFillMs: { median: median(emptyFills), runs: emptyFills.map((x) => +x.toFixed(1)) },
      emptyFillWaitMs: { median: median(emptyWaits), runs: emptyWaits.map((x) => +x.toFixed(1)) },
      saveMs: { median: median(saves), runs: saves.map((x) => +x.toFixed(1)) },
    };
  }

  // The download, the idle costs and the seeded card table, in one visit.
  const { context, page } = await freshPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Performance.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const busy = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    return m.find((x) => x.name === 'TaskDuration').value;
  };
  const idleShare = async (ms) => { const a = await busy(); await sleep(ms); return (await busy() - a) / (ms / 1000); };
  await page.goto(`http://127.0.0.1:${site.port}/?time=1700000000`);
  await page.waitForFunction(() => window.Pondlet.log && window.Pondlet.log.firstDialogMs > 0);
  await page.waitForFunction(() => window.Pondlet.filesReady);
  await sleep(1000);
  results.idleAtDialogCore = await idleShare(10000);
  await page.keyboard.press('Enter');
  // Purla's introduction, then the table at rest.
  await page.waitForFunction(() => window.Pondlet.log.sounds.length > 0);
  await sleep(9000 - 1000);
  await page.screenshot({ path: path.join(outDir, 'web_table.png'),
                          clip: { x: 0, y: 0, width: 632, height: 428 } });
  results.downloadBytes = bytes;
  await sleep(1000);
  results.idleAtCardTableCore = await idleShare(10000);
  await context.close();

  const bareCtx = await freshPage();
  const bareCdp = await bareCtx.page.createCDPSession();
  await bareCdp.send('Performance.enable');
  await bareCtx.page.goto(`http://127.0.0.1:${ref.port}/`);
  await sleep(1000);
  const b0 = (await bareCdp.send('Performance.getMetrics')).metrics.find((x) => x.name === 'TaskDuration').value;
  await sleep(10000);
  const b1 = (await bareCdp.send('Performance.getMetrics')).metrics.find((x) => x.name === 'TaskDuration').value;
  results.idleBarePageCore = (b1 - b0) / 10;
  await bareCtx.context.close();

  const siteBytes = (dir) => readdirSync(dir).reduce((n, f) => {
    const p = path.join(dir, f);
    return n + (statSync(p).isDirectory() ? (f === 'help' ? 0 : siteBytes(p)) : statSync(p).size);
  }, 0);
  results.siteBytesWithoutHelp = siteBytes(siteDir);
} finally {
  await browser.close();
  site.proc.kill();
  ref.proc.kill();
}
const r = results;
const pct = (x) => (100 * x).toFixed(2) + '%';
console.log(`first frame of the set-up dialog: ${Math.round(r.firstDialogFrameMs.median)} ms after navigation ` +
            `(runs ${r.firstDialogFrameMs.runs.join(', ')}); a bare page's first frame ${Math.round(r.bareFirstFrameMs.median)} ms; ` +
            `ratio ${(r.firstDialogFrameMs.median / r.bareFirstFrameMs.median).toFixed(1)}`);
console.log(`download until the card table: ${(r.downloadBytes / 1e6).toFixed(2)} MB (the site's files without help: ${(r.siteBytesWithoutHelp / 1e6).toFixed(2)} MB)`);
console.log(`idle main thread: set-up dialog ${pct(r.idleAtDialogCore)}, card table ${pct(r.idleAtCardTableCore)} of a core; a bare page ${pct(r.idleBarePageCore)}`);
if (r.withRecord) {
  const w = r.withRecord;
  console.log(`with a record of ${(w.recordBytes / 1e3).toFixed(0)} kB in the site's storage: the set-up dialog's first frame ` +
              `${Math.round(w.firstDialogFrameMs.median)} ms (runs ${w.firstDialogFrameMs.runs.join(', ')}); ` +
              `the record's folder filled in ${w.fillMs.median.toFixed(1)} ms (empty storage: ${w.emptyFillMs.median.toFixed(1)} ms, ` +
              `of which the program waited ${w.emptyFillWaitMs.median.toFixed(1)} ms); ` +
              `a save ${w.saveMs.median.toFixed(1)} ms (runs ${w.saveMs.runs.join(', ')})`);
}
writeFileSync(path.join(outDir, 'results.json'), JSON.stringify(r, null, 1));
