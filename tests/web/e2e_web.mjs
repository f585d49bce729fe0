// End-to-end in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. The site is served by python3's http.server; the test
// answers the set-up dialog with keys, plays a seeded game of cards with
// clicks (one request by a touch tap, one by keys, one card's answer by a
// finger held on it) and the dice game after it, and checks
// the screens and the sounds the page played. The game is read from the
// page's own log of its sounds (window.Pondlet.log) and from the canvas's
// pixels; the board's places come from the game's own constants
// (e2e_board_places prints them).
//
// Usage: node e2e_web.mjs SITE_DIR BOARD_PLACES_TOOL OUT_DIR
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { launchChromium, serveFolder } from './browser_lib.mjs';

const [siteDir, placesTool, outDir] = process.argv.slice(2);
if (!siteDir || !placesTool || !outDir) {
  console.error('usage: e2e_web.mjs SITE_DIR BOARD_PLACES_TOOL OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const facts = JSON.parse(execFileSync(placesTool, { encoding: 'utf8' }));
const PLACES = facts.places;
const size = (name) => [facts.pictures[name].width, facts.pictures[name].height];
const centre = ([l, t, r, b]) => [Math.floor((l + r) / 2), Math.floor((t + b) / 2)];
const TABLE = PLACES.kTablePositions;
const [cardW, cardH] = size('PlayerCard');
const childSlot = (s) => [TABLE[7 + s][0], TABLE[7 + s][1]];
const childCardPoint = (s) => [childSlot(s)[0] + (cardW >> 1), childSlot(s)[1] + (cardH >> 1)];
const DECK_POINT = centre(PLACES.kDeckArea);
const CUP_POINT = centre(PLACES.kCupArea);
const [boxW, boxH] = size('BoxShutter');
const boxPoint = (i) => [PLACES.kBoxLeft[i] + (boxW >> 1), PLACES.kBoxTop + (boxH >> 1)];
const REQUEST_LINES = ['gimme.wav', 'cardwith.wav', 'cani.wav', 'comeon.wav'];
const TURN_LINES = ['yourturn.wav', 'turnnow.wav'];
const FISH_LINES = ['gofish.wav', 'pickcard.wav'];
const numberOf = (name) => (/^(\d+)\.wav$/.exec(name) ? Number(RegExp.$1) : null);

let failed = false, passes = 0, failures = 0;
const log = (...a) => console.log(...a);
function check(ok, what) {
  if (ok) passes++;
  else {
    failed = true;
    failures++;
    console.log('FAIL: ' + what);
  }
  return ok;
}

const { port, proc: server } = await serveFolder(siteDir);
const started = Date.now();
let browser;
// Stopped from outside (a time limit), the test takes its server and browser with it.
for (const signal of ['SIGTERM', 'SIGINT']) {
  process.on(signal, async () => {
    server.kill();
    if (browser) await browser.close().catch(() => {});
    process.exit(1);
  });
}
try {
  browser = await launchChromium({ width: 1264, height: 856 });  // the board twice over
  const page = await browser.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  await page.goto(`http://127.0.0.1:${port}/?time=1700000000`);

  const pageLog = () => page.evaluate(() => window.Pondlet.log);
  const shoot = (name) => page.screenshot({ path: path.join(outDir, name) });
  const now = () => page.evaluate(() => performance.now());
  // The board's pixels (logical, from the canvas) at a board rectangle.
  const boardPixels = (x, y, w, h) => page.evaluate((x, y, w, h) => {
    const c = document.getElementById('board');
    const ox = (c.width - 632) >> 1, oy = (c.height - 428) >> 1;
    return Array.from(c.getContext('2d').getImageData(ox + x, oy + y, w, h).data);
  }, x, y, w, h);
  const hashOf = (px) => createHash('sha1').update(Buffer.from(px)).digest('hex');
  // A board point in the page's pixels.
  const pagePoint = ([bx, by]) => page.evaluate((bx, by) => {
    const c = document.getElementById('board');
    const r = c.getBoundingClientRect();
    const k = r.width / c.width;
    return [r.left + (((c.width - 632) >> 1) + bx + 0.5) * k, r.top + (((c.height - 428) >> 1) + by + 0.5) * k];
  }, bx, by);
  let heardUpTo = 0;
  // The game's idle spell (when it began) before the last input, or null:
  // the answer to an input is awaited from a later spell on, so that the
  // quiet before the input is never taken for the quiet after it, however
  // slowly the machine delivers the input. Every input wakes the game.
  let idleBeforeInput = null;
  async function input(deliver) {
    idleBeforeInput = (await pageLog()).idleSince;
    await deliver();
  }
  // Waits until the game waits for the person (it sleeps in its event loop
  // with nothing queued, since after the last input) and every sound has
  // ended, for quietMs, and returns the sounds played since the last call.
  // A game still busy after limitMs is a failure: the limit is generous for
  // a loaded machine (the longest stretch the game plays by itself, Purla's
  // turn with its speech, takes a few seconds).
  async function settle(quietMs = 300, limitMs = 60000) {
    const until = Date.now() + limitMs;
    const since = idleBeforeInput;
    idleBeforeInput = null;
    for (;;) {
      const [l, t] = await Promise.all([pageLog(), now()]);
      const lastEnd = l.sounds.reduce((m, s) => Math.max(m, s.t + s.ms), 0);
      const idle = l.idleSince >= 0 && (since === null || l.idleSince !== since) &&
                   t - l.idleSince >= quietMs && t - lastEnd >= quietMs;
      const late = !idle && Date.now() > until;
      if (idle || late) {
        if (late) check(false, `the game waits for the person again within ${limitMs / 1000} s`);
        const heard = l.sounds.slice(heardUpTo);
        heardUpTo = l.sounds.length;
        return heard;
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  async function click(point, button = 'left') {
    const [x, y] = await pagePoint(point);
    await input(() => page.mouse.click(x, y, { button }));
  }
  async function tap(point) {
    const [x, y] = await pagePoint(point);
    await input(() => page.touchscreen.tap(x, y));
  }
  async function press(key) {
    await input(() => page.keyboard.press(key));
  }
  // The page's elements are awaited with limits made for a loaded machine.
  const shown = (id, display) => page.waitForFunction(
    (id, display) => document.getElementById(id).style.display === display,
    { timeout: 60000 }, id, display);

  // --- The set-up dialog ---------------------------------------------------------
  await page.waitForFunction(() => window.Pondlet.log && window.Pondlet.log.firstDialogMs > 0, { timeout: 60000 });
  let l = await pageLog();
  log(`set-up dialog: first frame ${Math.round(l.firstDialogMs)} ms after navigation`);
  check(l.dialogs[0] === 'Enter Player Name', `the first dialog is "${l.dialogs[0]}"`);
  check(l.sounds.length === 0, 'nothing is played before the set-up dialog is answered');
  await shoot('setup_dialog.png');
  await page.keyboard.type('Webby');
  await page.keyboard.press('Enter');
  await shown('dialog', 'none');
  let heard = await settle();
  log('introduction: ' + heard.map((s) => s.name + ':' + s.audio).join(' '));
  check(heard.length > 0 && heard[0].name === 'intro.wav', 'Purla\'s introduction comes first');
  check(heard.every((s) => s.audio === 'running'), 'every sound of the introduction is heard (the audio context runs)');
  await shoot('card_table.png');

  // --- The quit box fails safe ---------------------------------------------------
  // A quit box whose layer cannot be made answers No: the game plays on.
  const byeFish = centre(PLACES.kByeFish);
  await page.evaluate(() => { window.Pondlet.refuseDialogs = true; });
  await click(byeFish);
  await settle();
  await page.evaluate(() => { window.Pondlet.refuseDialogs = false; });
  check(consoleLines.some((t) => t.includes('"Quit: Do you want to quit?" could not be shown') && t.includes('the answer is No')),
        'a quit box that cannot open says so and answers No');
  check(await page.evaluate(() => document.getElementById('board').style.display === 'block'), 'the game plays on');
  // The box itself, answered No with its key.
  await click(byeFish);
  await shown('dialog', 'block');
  check((await pageLog()).dialogs.slice(-1)[0] === 'Quit', 'the Bye fish asks whether to quit');
  await shoot('quit_box.png');
  await page.keyboard.press('n');
  await shown('dialog', 'none');
  check(await page.evaluate(() => document.getElementById('board').style.display === 'block'), 'N plays on');

  // --- Help: the help menu's Help choice opens the help pages in a new tab ----------
  await click(centre(PLACES.kHelpFish));
  await shown('dialog', 'block');
  check((await pageLog()).dialogs.slice(-1)[0] === 'Help', 'the Help fish opens the help menu');
  await shoot('help_menu.png');
  const newTab = new Promise((resolve) => browser.once('targetcreated', resolve));
  await page.keyboard.press(' ');
  await page.keyboard.press('Enter');
  const helpTarget = await Promise.race([newTab, new Promise((r) => setTimeout(() => r(null), 60000))]);
  const helpUrl = helpTarget ? helpTarget.url() : '';
  check(/\/help\/index\.html$/.test(helpUrl), `the help pages open in a new tab (${helpUrl})`);
  // The child closes the help tab and comes back to the game.
  const helpPage = helpTarget && await helpTarget.page();
  if (helpPage) await helpPage.close();
  await page.bringToFront();
  await settle();
  consoleLines.length = 0;
  const tableTop = hashOf(await boardPixels(0, 0, 632, 30));

  // --- A game of cards --------------------------------------------------------------
  const answers = new Map();  // the hash of a slot's face -> its answer, or -1 when empty
  const slotHash = async (s) => hashOf(await boardPixels(...childSlot(s), cardW, cardH));
  let purlaWaits = false, asked = null, mustFish = false, diceNow = false, touched = false, keyed = false;
  let bubbleShot = false, longPressed = false;
  const readState = (sounds) => {
    for (const { name } of sounds) {
      if (REQUEST_LINES.includes(name)) purlaWaits = true;
      else if (TURN_LINES.includes(name) || name === 'yougo.wav' || name === 'plus.wav') purlaWaits = false;
      else if (numberOf(name) !== null && purlaWaits) asked = numberOf(name);
      else if (FISH_LINES.includes(name)) mustFish = true;
      if (name === 'havefun.wav') diceNow = true;
    }
  };
  readState(heard);
  let actions = 0;
  const cardsStart = Date.now();
  while (!diceNow) {
    if (++actions > 400) { check(false, 'the game of cards did not end in 400 clicks'); break; }
    // What is in each of the child's slots: a face not seen before is
    // learnt with a right click (Purla says its answer).
    const hand = {};
    for (let s = 1; s <= 7; s++) {
      const h = await slotHash(s);
      if (!answers.has(h)) {
        await click(childCardPoint(s), 'right');
        const said = await settle();
        const n = said.map((x) => numberOf(x.name)).filter((x) => x !== null);
        answers.set(h, n.length ? n[n.length - 1] : -1);
      }
      if (answers.get(h) >= 0) hand[s] = answers.get(h);
    }
    const slots = Object.keys(hand).map(Number);
    if (!longPressed && slots.length && !purlaWaits) {
      // A finger held on a card is a right click: Purla says its answer.
      // The finger stays until she speaks (the game's own timer decides
      // when a press is long), then lifts.
      longPressed = true;
      const [x, y] = await pagePoint(childCardPoint(slots[0]));
      const before = (await pageLog()).sounds.length;
      await input(() => page.touchscreen.touchStart(x, y));
      await page.waitForFunction((n) => window.Pondlet.log.sounds.length > n, { timeout: 60000 }, before);
      await page.touchscreen.touchEnd();
      const said = await settle();
      const n = said.map((x) => numberOf(x.name)).filter((x) => x !== null);
      check(n.length && n[n.length - 1] === hand[slots[0]],
            'a finger held on a card makes Purla say its answer: ' + said.map((x) => x.name).join(' '));
      readState(said);
      continue;
    }
    let target;
    if (purlaWaits) {
      if (!bubbleShot) { await shoot('card_table_bubble.png'); bubbleShot = true; }
      const match = slots.find((s) => hand[s] === asked);
      target = match ? childCardPoint(match) : DECK_POINT;
      log(`Purla asked for ${asked}: ${match ? 'giving slot ' + match : 'go fish'}`);
    } else if (mustFish || slots.length === 0) {
      target = DECK_POINT;
      mustFish = false;
      log('fishing');
    } else {
      target = childCardPoint(slots[0]);
      log(`asking with slot ${slots[0]} (answer ${hand[slots[0]]})`);
    }
    if (!touched && !purlaWaits && target !== DECK_POINT) {
      // One request by a touch tap: the game sees a press there.
      touched = true;
      await tap(target);
      const said = await settle();
      check(said.length > 0 && said[0].name !== 'hmm.wav', 'a touch tap on a card asks for it: ' + said.map((x) => x.name).join(' '));
      log('  (by touch) heard: ' + said.map((x) => x.name.replace('.wav', '')).join(' '));
      readState(said);
      continue;
    }
    if (touched && !keyed && !purlaWaits && target !== DECK_POINT) {
      // One request by keys: the first key shows the focus ring on a card
      // of the child's, Enter asks for it.
      keyed = true;
      await press('ArrowRight');
      await settle();
      await press('Enter');
      const said = await settle();
      log('  (by keys) heard: ' + said.map((x) => x.name.replace('.wav', '')).join(' '));
      check(said.some((x) => x.name === 'plus.wav'), 'a card asked for with the keys is read aloud: ' +
            said.map((x) => x.name).join(' '));
      readState(said);
      continue;
    }
    await click(target);
    const said = await settle();
    log('  heard: ' + said.map((x) => x.name.replace('.wav', '')).join(' '));
    readState(said);
  }
  log(`the game of cards ended after ${actions} turns of the child's, ${Math.round((Date.now() - cardsStart) / 1000)} s`);
  l = await pageLog();
  const names = l.sounds.map((s) => s.name);
  check(names.includes('youwon.wav') || names.includes('iwon.wav'), 'Purla says who won');
  check(touched, 'a card was asked for by a touch tap');
  check(keyed, 'a card was asked for with the keys');

  // --- The dice game ---------------------------------------------------------------
  await settle();
  await shoot('dice_table.png');
  check(hashOf(await boardPixels(0, 0, 632, 30)) !== tableTop, 'the dice table replaces the card table');
  const diceStart = Date.now();
  let throws = 0, closed = 0, over = false;
  while (!over && Date.now() - diceStart < 600000) {  // a bound for a stuck game, not a timing
    await click(CUP_POINT);
    let said = await settle();
    if (said.some((s) => s.name === 'backgame.wav')) { over = true; break; }
    if (said.some((s) => /^Dice\d\.wav$/.test(s.name))) {
      throws++;
      if (throws === 1) await shoot('dice_thrown.png');
    }
    for (let pass = 0; pass < 2 && !over; pass++) {
      for (let b = 9; b >= 1 && !over; b--) {
        await click(boxPoint(b));
        said = await settle(100);
        closed += said.filter((s) => s.name === 'closing2.wav').length;
        if (said.some((s) => s.name === 'backgame.wav')) over = true;
      }
    }
  }
  if (!over) over = (await settle()).some((s) => s.name === 'backgame.wav');
  log(`dice game: ${throws} throws, ${closed} boxes shut, ${Math.round((Date.now() - diceStart) / 1000)} s`);
  check(over, 'the dice game ended and led back to the cards');
  check(throws >= 1 && closed >= 1, 'the dice were thrown and boxes shut');
  await shoot('after_dice.png');

  l = await pageLog();
  check(l.sounds.every((s) => s.audio === 'running'), 'every sound after the set-up dialog was heard');
  const errors = consoleLines.filter((t) => /error|abort/i.test(t));
  check(errors.length === 0, 'no errors on the page: ' + errors.join(' | '));
  writeFileSync(path.join(outDir, 'sounds.json'), JSON.stringify(l.sounds, null, 1));
  log(`${l.sounds.length} sounds, ${l.frames} frames; the whole test took ${Math.round((Date.now() - started) / 1000)} s`);
} catch (e) {
  failed = true;
  failures++;
  console.log('FAIL: ' + (e && e.stack ? e.stack : e));
} finally {
  if (browser) await browser.close();
  server.kill();
}
console.log(failed ? 'FAILED' : 'PASS');
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failed ? 1 : 0);
