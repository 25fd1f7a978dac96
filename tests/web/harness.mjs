// SPDX-License-Identifier: MIT
// Shared pieces of the browser tests: a small static server for the built site, the system's
// Chromium driven by playwright-core, and helpers that find clips on the stage and touch them.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".woff2": "font/woff2", ".png": "image/png" };

// Serves the built site on 127.0.0.1, sending a file's brotli or gzip copy (name.br, name.gz)
// to browsers that accept it, as the README asks of a real server. stall(true) makes it a server that takes
// every connection and never answers.
// With { storable: true } it sends no cache-control (and, as always, no validators), as a plain
// server does; `sent` counts the body bytes it sent.
export async function serve(dir, { storable = false } = {}) {
  const root = resolve(dir);
  let stalled = false, sent = 0;
  const server = createServer(async (req, res) => {
    if (stalled) return;  // accepted, never answered
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(root, path));
      if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const headers = { "content-type": TYPES[extname(file)] || "application/octet-stream",
        vary: "accept-encoding" };
      if (!storable) headers["cache-control"] = "no-store";
      let body;
      const accepts = req.headers["accept-encoding"] || "";
      for (const [enc, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (body || !new RegExp(`\\b${enc}\\b`).test(accepts)) continue;
        try { body = await readFile(file + ext); headers["content-encoding"] = enc; } catch {}
      }
      if (!body) body = await readFile(file);
      res.writeHead(200, headers);
      sent += body.length;
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stall(on) { stalled = on; },
    get sent() { return sent; },
    close: () => { server.closeAllConnections(); server.close(); },
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("which", [name]).toString().trim(); } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

export const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
  deviceScaleFactor: 2 };
export const DESKTOP = { viewport: { width: 1280, height: 768 }, hasTouch: false, isMobile: false };

export async function waitForGame(page) {
  await page.waitForFunction(() => window.tovFirstFrameMs !== undefined, null, { timeout: 20000 });
}

export async function query(page, path) {
  return page.evaluate((p) => window.Module.query(p), path);
}

// Waits until a clip stands on a label (game time runs at real speed in the browser).
export async function waitLabel(page, path, label, timeout = 15000) {
  await page.waitForFunction(([p, l]) => {
    const q = window.Module.query(p);
    return q && q.label === l;
  }, [path, label], { timeout });
}

export async function waitVisible(page, path, timeout = 15000) {
  await page.waitForFunction((p) => { const q = window.Module.query(p); return q && q.visible; }, path, { timeout });
}

// The stage's place on the page, in CSS pixels.
export async function stageBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("stage").getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}

// A clip's visible bounds in CSS pixels of the page.
export async function boxOf(page, path) {
  const q = await query(page, path);
  if (!q || q.x === undefined) throw new Error(`no clip at ${path}`);
  const s = await stageBox(page);
  return { x: s.x + q.x / 800 * s.w, y: s.y + q.y / 480 * s.h, w: q.w / 800 * s.w, h: q.h / 480 * s.h };
}

// Stage point (800 x 480) of a clip's centre, in CSS pixels of the page.
export async function centreOf(page, path) {
  const b = await boxOf(page, path);
  return { x: b.x + b.w / 2, y: b.y + b.h / 2 };
}

export async function touch(page, path) {
  const p = await centreOf(page, path);
  await page.touchscreen.tap(p.x, p.y);
}

export async function click(page, path) {
  const p = await centreOf(page, path);
  await page.mouse.click(p.x, p.y);
}

// A finger drag through the page's own touch events (CDP), in small steps.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(300);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Colour of a canvas pixel at a stage point: [r, g, b].
export async function pixel(page, sx, sy) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById("stage");
    const px = Math.floor(x / 800 * c.width), py = Math.floor(y / 480 * c.height);
    const d = c.getContext("2d").getImageData(px, py, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [sx, sy]);
}

export const LEVEL1 = "StartGameMc.MainGameMc1";

// The first pass from the loader to the level select. With house adverts the loader shows an
// interstitial: the player closes it once its close button appears.
export async function toLevelSelect(page, press, adverts = true) {
  await waitForGame(page);
  await waitLabel(page, "root", "a2", 20000);       // the loader hands over to the play page
  if (adverts) {
    await waitVisible(page, "overlay.interstitial.close", 10000);
    await press(page, "overlay.interstitial.close");
  }
  await press(page, "play_btn");
  await waitLabel(page, "root", "a3");
  await press(page, "next_btns");
  await waitLabel(page, "root", "a4");
}

// From the level select into room 2: it is locked until its prompt is answered, and opens a
// moment later; then its play page, and the room's first wall (or, `continued`, the saved game
// goes on, on the wall it was saved on).
export const LEVEL2 = "StartGameMc.MainGameMc2";
export async function enterRoom2(page, press, { continued = false } = {}) {
  await press(page, "L2");
  await waitVisible(page, "level_ad.levelYes");
  await press(page, "level_ad.levelYes");
  await page.waitForFunction(() => window.Module.query("L2").frame === 1, null, { timeout: 5000 });
  await press(page, "L2");
  await waitLabel(page, "root", "a5");
  await waitLoaded(page);
  const button = `${LEVEL2}.${continued ? "LOADBTN" : "Play_level"}`;
  await waitVisible(page, button);
  await press(page, button);
  if (continued)
    await page.waitForFunction((p) => /^a[1-4]$/.test(window.Module.query(p).label), LEVEL2);
  else
    await waitLabel(page, LEVEL2, "a1");
}

// The game screen's loading overlay locks input until it is back on its idle frame.
export async function waitLoaded(page) {
  await page.waitForFunction(() => {
    const q = window.Module.query("Loadpan_mc");
    return q && q.frame === 1;
  }, null, { timeout: 15000 });
}

// From the level select into a new game of room 1, on its first wall.
export async function newGameRoom1(page, press) {
  await press(page, "L1");
  await waitLabel(page, "root", "a5");
  await waitLoaded(page);
  await waitVisible(page, `${LEVEL1}.Play_level`);
  await press(page, `${LEVEL1}.Play_level`);
  await waitLabel(page, LEVEL1, "a1");
}

// On room 1's first wall: fetch the crowbar from the third wall's floor into the bar, and
// come back to the middle wall. Taps its upper half (the banner may cover the lower one).
export async function takeCrowbar(page) {
  await touch(page, `${LEVEL1}.RightBtn`);
  await waitLabel(page, LEVEL1, "a2");
  await touch(page, `${LEVEL1}.RightBtn`);
  await waitLabel(page, LEVEL1, "a3");
  const bar = await query(page, `${LEVEL1}.Clip3.obj23_0`);
  const vp = page.viewportSize();
  await page.touchscreen.tap((bar.x + bar.w / 2) / 800 * vp.width, (bar.y + bar.h * 0.3) / 480 * vp.height);
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(23), null, { timeout: 5000 });
  await touch(page, `${LEVEL1}.LeftBtn`);
  await waitLabel(page, LEVEL1, "a2");
}

// A phone held sideways: touch, three device pixels to a CSS pixel.
export function phone(width, height, dpr = 3) {
  return { viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: dpr };
}

// The pixels that plainly differ between the kept pixels, brought up to date, and a drawing of
// the whole canvas afresh, without the page's kept sprites and base: how many, and by how much
// the most different does (0 to 255). Where a clip edge cuts a glyph or a curve, its
// antialiasing may differ by a few levels: those are not counted.
export async function keptPixelsDiffer(page) {
  return page.evaluate(() => {
    const c = document.getElementById("stage"), g = c.getContext("2d");
    window.Module._tov_redraw(0);
    const kept = g.getImageData(0, 0, c.width, c.height).data;
    window.Module.tovCanvas.forget();
    window.Module._tov_redraw(1);
    const whole = g.getImageData(0, 0, c.width, c.height).data;
    let count = 0, most = 0;
    for (let i = 0; i < kept.length; i += 4) {
      const d = Math.max(Math.abs(kept[i] - whole[i]), Math.abs(kept[i + 1] - whole[i + 1]),
        Math.abs(kept[i + 2] - whole[i + 2]));
      if (d > 16) count++;
      most = Math.max(most, d);
    }
    return { count, most };
  });
}

// The page hidden (the phone's home button) or shown again.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
