// What the browser tests and the web benchmark share: a local server for a
// folder of static files, and Debian's chromium started headless through
// puppeteer-core.
import { spawn } from 'node:child_process';
import { accessSync, constants } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

async function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const p = s.address().port;
      s.close(() => resolve(p));
    });
  });
}

async function answers(port) {
  return new Promise((resolve) => {
    const c = net.connect(port, '127.0.0.1', () => { c.end(); resolve(true); });
    c.on('error', () => resolve(false));
  });
}

// Serves dir at http://127.0.0.1:PORT/ with python3's http.server, once it
// answers (at most 5 s); { port, proc }, proc to kill when done.
export async function serveFolder(dir) {
  const port = await freePort();
  const proc = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'],
    { cwd: dir, stdio: 'ignore' });
  for (let i = 0; i < 50 && !(await answers(port)); i++) await new Promise((r) => setTimeout(r, 100));
  return { port, proc };
}

// The chromium to drive: PONDLET_CHROMIUM when set, else the first chromium
// on the PATH.
export function chromiumPath() {
  if (process.env.PONDLET_CHROMIUM) return process.env.PONDLET_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error('no chromium on the PATH (set PONDLET_CHROMIUM to its path)');
}

// Headless chromium with a viewport of the given size. Chromium starts as
// root only without its sandbox, so that is turned off for root alone; no
// connection of its own goes out (this network is closed to it). The page
// needs no gesture of its own for sound: the test's first key is one.
export async function launchChromium({ width, height, userDataDir } = {}) {
  const args = ['--disable-gpu', '--mute-audio', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    ...(userDataDir ? { userDataDir } : {}),
    defaultViewport: { width, height },
  });
}
