// SPDX-License-Identifier: MIT
// Prints the browser build's figures: download size, time to the first frame, drag frame
// intervals and idle cost in a phone context, room 2's tile slide and turning wheel frame
// intervals (the processor as it is and slowed 4x), the first visit with the offline worker from
// a server that sends no validators, and the first visit over a slow link.
//   node tests/web/measure.mjs build/web/site [WHAT...]
// WHAT picks some of them: size, drag, slide, wheel, visit, link (all when none is named). The
// wheel needs room 2 played up to its exit: TOV_WHEEL_SAVE names a save of it (the room's store
// as the headless game writes it; tools/web.sh measure makes one).
import { readdirSync, readFileSync, statSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { join } from "node:path";
import { brotliCompressSync, gzipSync, constants as zlib } from "node:zlib";
import { serve, launch, PHONE, phone, waitForGame, toLevelSelect, newGameRoom1, takeCrowbar,
  centreOf, touch, query, LEVEL1, LEVEL2, waitLabel, enterRoom2 } from "./harness.mjs";

const site = process.argv[2] || "build/web/site";
const picked = process.argv.slice(3);
const wanted = (what) => picked.length === 0 || picked.includes(what);
const server = await serve(site);
const browser = await launch();

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function quantile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
}
const ms = (v) => `${v.toFixed(1)} ms`;
// Frame intervals as printed: median, 95th percentile and the longest.
function intervals(gaps) {
  return { median: quantile(gaps, 0.5), p95: quantile(gaps, 0.95), max: Math.max(...gaps) };
}
const spread = (r) => `median ${ms(r.median)}, p95 ${ms(r.p95)}, max ${ms(r.max)}`;

// Counts the animation frames the page asks for, and keeps the display frame of every frame the
// game draws (the page calls Module.tovApp.drawn after each): the frame's own time stamp, so that
// the intervals are whole display frames (16.7 ms, or 33.3 where one was missed) and not the
// few milliseconds by which the drawing's end wanders within its frame.
const COUNTERS = () => {
  window.tovRafCalls = 0;
  window.tovFrameTime = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => {
    window.tovRafCalls++;
    return raf((t) => { window.tovFrameTime = t; fn(t); });
  };
  window.tovDraws = [];
  window.tovPressAt = 0;  // when the last finger came down
  window.addEventListener("pointerdown", (e) => { window.tovPressAt = e.timeStamp; }, true);
};
async function recordDraws(page) {
  await page.evaluate(() => {
    const push = () => window.tovDraws.push(window.tovFrameTime);
    const app = window.Module.tovApp;
    if (app.drawn) { const d = app.drawn; app.drawn = (...a) => { push(); return d.apply(app, a); }; }
    else { const c = window.Module.tovCanvas.clear; window.Module.tovCanvas.clear = (...a) => { push(); return c(...a); }; }
  });
}

// A finger that presses the crowbar's slot and moves about the room for two seconds, a move
// every 8 ms (faster than any display), then lifts over nothing.
async function dragIntervals(page, cdp) {
  const from = await centreOf(page, `${LEVEL1}.PAN_MC.CONT_MC.md23`);
  const vp = page.viewportSize();
  const at = (sx, sy) => [{ x: sx / 800 * vp.width, y: sy / 480 * vp.height, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...from, id: 1 }] });
  await sleep(200);
  await page.evaluate(() => { window.tovDraws.length = 0; });
  const t0 = Date.now();
  let i = 0;
  while (Date.now() - t0 < 2000) {
    const t = (Date.now() - t0) / 1000;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: at(350 + 200 * Math.sin(t * 3), 240 + 100 * Math.cos(t * 2)) });
    i++;
    await sleep(8);
  }
  const draws = await page.evaluate(() => window.tovDraws.slice());
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await sleep(500);
  const gaps = draws.slice(1).map((t, k) => t - draws[k]);
  if (process.env.TOV_DEBUG) console.log(gaps.map((g) => g.toFixed(0)).join(" "));
  return { median: quantile(gaps, 0.5), p95: quantile(gaps, 0.95), frames: draws.length };
}

async function idle(page, cdp, seconds = 4) {
  await cdp.send("Performance.enable");
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics
    .map((m) => [m.name, m.value]));
  const a = await metric(), rafA = await page.evaluate(() => window.tovRafCalls);
  await sleep(seconds * 1000);
  const b = await metric(), rafB = await page.evaluate(() => window.tovRafCalls);
  return { share: (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp) * 100,
    raf: (rafB - rafA) / (b.Timestamp - a.Timestamp) };
}

async function dragAndIdle(size) {
  const context = await browser.newContext({ ...size, serviceWorkers: "block" });
  await context.addInitScript(COUNTERS);
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  const cdp = await context.newCDPSession(page);
  await sleep(1500);
  const select = await idle(page, cdp, 3);
  await newGameRoom1(page, touch);
  await takeCrowbar(page);
  await sleep(800);  // the bar settles after the flight
  await recordDraws(page);
  const fast = await dragIntervals(page, cdp);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const slow = await dragIntervals(page, cdp);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await sleep(1500);
  const room = await idle(page, cdp);
  await context.close();
  return { fast, slow, room, select };
}

// Room 2's tile board: each swap the walkthrough plays is two taps, then a 0.4 s slide. The
// display frames the game drew in during each slide, from the second tap to the slide's end:
// their intervals, and how many per slide.
const BOARD = `${LEVEL2}.Clip1.m6.m6_1`;
function boardTaps() {
  const script = fileURLToPath(new URL("../../rooms/room2/walkthrough.script", import.meta.url));
  const prefix = `tap ${BOARD}.m`;
  return readFileSync(script, "utf8").split("\n").filter((l) => l.startsWith(prefix))
    .map((l) => `${BOARD}.m${l.slice(prefix.length)}`);
}
// The tiles' frames (what each shows) in board order: a swap trades two of them.
const boardFrames = (page) => page.evaluate((board) =>
  Array.from({ length: 16 }, (_, i) => window.Module.query(`${board}.m${i + 1}`).frame), BOARD);
async function tileSlides() {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  await context.addInitScript(COUNTERS);
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  await enterRoom2(page, touch);
  await touch(page, `${LEVEL2}.Clip1.m6`);
  await waitLabel(page, `${LEVEL2}.Clip1.m6`, "a2");
  await sleep(500);
  await recordDraws(page);
  const cdp = await context.newCDPSession(page);
  const taps = boardTaps();
  const out = {};
  for (const [name, rate, from, to] of [["1x", 1, 0, 12], ["4x", 4, 12, taps.length]]) {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    const gaps = [], counts = [];
    let missed = 0;
    for (let i = from; i + 1 < to; i += 2) {
      const before = await boardFrames(page);
      await touch(page, taps[i]);
      await sleep(60);
      await page.evaluate(() => { window.tovDraws.length = 0; });
      await touch(page, taps[i + 1]);
      await sleep(700);
      // A slide ends with the two tiles' pictures traded; a slowed page may take a moment more.
      for (let t = 0; t < 20 && String(await boardFrames(page)) === String(before); t++) await sleep(100);
      if (String(await boardFrames(page)) === String(before)) { missed++; continue; }
      // The slide's frames: from the tap that starts it to its end 0.4 s later (and the frame
      // that shows the end, a display frame after).
      const draws = await page.evaluate(() => window.tovDraws.filter((t) => t >= window.tovPressAt &&
        t <= window.tovPressAt + 400 + 17));
      const n = draws.length;
      counts.push(n);
      for (let k = 1; k < n; k++) gaps.push(draws[k] - draws[k - 1]);
      if (process.env.TOV_DEBUG) console.log(name, draws.slice(1, n).map((t, k) => (t - draws[k]).toFixed(0)).join(" "));
    }
    out[name] = { ...intervals(gaps), least: Math.min(...counts), most: Math.max(...counts),
      slides: counts.length, missed };
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await context.close();
  return out;
}

// Room 2's exit wheel, from a save at its door: its close-up opened, the wheel turning by
// itself at 30 frames a second. The display frames the game drew in over three seconds: their
// intervals, and how many a whole turn of the wheel's 200 frames would be shown in.
const WHEEL = `${LEVEL2}.Clip3.m33`;
async function wheelTurns(save) {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  await context.addInitScript(COUNTERS);
  await context.addInitScript((record) => {
    if (!sessionStorage.getItem("tov-measure")) {
      localStorage.setItem("tovermill-exit:Tovermill_Exit-02", record);
      sessionStorage.setItem("tov-measure", "1");
    }
  }, save);
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  await enterRoom2(page, touch, { continued: true });
  // To the third wall, where the exit stands.
  for (let i = 0; i < 2 && (await query(page, LEVEL2)).label !== "a3"; i++) {
    const from = (await query(page, LEVEL2)).label;
    await touch(page, `${LEVEL2}.RightBtn`);
    await page.waitForFunction(([p, l]) => window.Module.query(p).label !== l, [LEVEL2, from]);
  }
  await waitLabel(page, LEVEL2, "a3");
  await touch(page, WHEEL);
  await waitLabel(page, WHEEL, "a2");
  await touch(page, `${WHEEL}.m33_1.clickmc`);
  await waitLabel(page, `${WHEEL}.m33_1`, "a2");
  await sleep(1000);
  await recordDraws(page);
  const cdp = await context.newCDPSession(page);
  const wheelFrame = async () => (await query(page, `${WHEEL}.m33_1.a1`)).frame;
  const out = {};
  for (const [name, rate] of [["1x", 1], ["4x", 4]]) {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await sleep(500);
    const first = await wheelFrame();
    await page.evaluate(() => { window.tovDraws.length = 0; });
    await sleep(3000);
    const draws = await page.evaluate(() => window.tovDraws.slice());
    const turned = ((await wheelFrame()) - first + 200) % 200;  // under one turn in 3 s
    const gaps = draws.slice(1).map((t, k) => t - draws[k]);
    if (process.env.TOV_DEBUG) console.log(name, gaps.map((g) => g.toFixed(0)).join(" "));
    out[name] = { ...intervals(gaps), perTurn: turned ? draws.length * 200 / turned : 0 };
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await context.close();
  return out;
}

// A first visit with the offline worker allowed, from a server that sends no validators: the
// bytes the server sent until the worker has the game cached.
async function firstVisitWithWorker() {
  const plain = await serve(site, { storable: true });
  const context = await browser.newContext({ ...PHONE });
  const page = await context.newPage();
  await page.goto(plain.url + "?ads=none");
  await waitForGame(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !(await caches.match("tovermill.wasm")); i++)
      await new Promise((r) => setTimeout(r, 100));
  });
  await sleep(1000);  // the optional files
  const bytes = plain.sent;
  await context.close();
  plain.close();
  return bytes;
}

async function slowLink() {
  const context = await browser.newContext({ ...phone(800, 360), serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150,
    downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  await page.goto(server.url + "?ads=none", { waitUntil: "commit" });
  await page.waitForFunction(() => window.tovFirstFrameMs !== undefined, null, { timeout: 60000 });
  const r = await page.evaluate(() => ({ frame: window.tovFirstFrameMs,
    paint: (performance.getEntriesByName("first-contentful-paint")[0] || {}).startTime }));
  await context.close();
  return r;
}

function sizes() {
  let raw = 0, gz = 0, br = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const p = join(dir, name);
      if (statSync(p).isDirectory()) { walk(p); continue; }
      if (/\.(br|gz)$/.test(name)) continue;
      const body = readFileSync(p);
      raw += body.length;
      gz += gzipSync(body, { level: 9 }).length;
      br += brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length;
    }
  };
  walk(site);
  return { raw, gz, br };
}

try {
  if (wanted("size")) {
    const runs = [];
    let bytes = 0;
    for (let i = 0; i < 5; i++) {
      const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.enable");
      let total = 0;
      cdp.on("Network.loadingFinished", (e) => { total += e.encodedDataLength; });
      await page.goto(server.url);
      await waitForGame(page);
      runs.push(await page.evaluate(() => window.tovFirstFrameMs));
      await page.waitForTimeout(500);
      bytes = total;
      await context.close();
    }
    runs.sort((a, b) => a - b);
    const s = sizes();
    console.log(`download: ${bytes} bytes on the wire with the pre-compressed copies (${(bytes / 1048576).toFixed(2)} MiB; target under 3 MB)`);
    console.log(`site files: ${s.raw} bytes raw, ${s.gz} gzip, ${s.br} brotli`);
    console.log(`first frame: median ${runs[2].toFixed(0)} ms, best ${runs[0].toFixed(0)} ms over 5 loads (target under 1000 ms)`);
  }
  if (wanted("drag")) {
    for (const [name, size] of [["800x360 dpr 3", phone(800, 360)], ["1024x768 dpr 2", phone(1024, 768, 2)]]) {
      const r = await dragAndIdle(size);
      console.log(`${name}: drag frame interval median ${ms(r.fast.median)}, p95 ${ms(r.fast.p95)} ` +
        `(goal p95 under 17 ms); CPU slowed 4x: median ${ms(r.slow.median)}, p95 ${ms(r.slow.p95)} (goal under 34 ms)`);
      console.log(`${name}: idle main thread ${r.room.share.toFixed(2)} % in room 1, ${r.select.share.toFixed(2)} % ` +
        `on the level select (goal under 1 %); animation frames asked ${r.room.raf.toFixed(1)}/s and ${r.select.raf.toFixed(1)}/s`);
    }
  }
  if (wanted("slide")) {
    const slides = await tileSlides();
    for (const [name, r] of Object.entries(slides))
      console.log(`room 2 tile slide, CPU ${name}: frame interval ${spread(r)} (goal p95 under 34 ms); ` +
        `${r.least} to ${r.most} frames a slide over ${r.slides} slides (goal at least 11)` +
        (r.missed ? `; ${r.missed} swaps did not happen` : ""));
  }
  if (wanted("wheel")) {
    const save = process.env.TOV_WHEEL_SAVE;
    if (!save) {
      console.log("room 2 wheel: not measured (TOV_WHEEL_SAVE names no save of room 2 at its exit)");
    } else {
      const wheel = await wheelTurns(readFileSync(save, "utf8"));
      for (const [name, r] of Object.entries(wheel))
        console.log(`room 2 wheel, CPU ${name}: frame interval ${spread(r)} (goal p95 under 34 ms); ` +
          `${r.perTurn.toFixed(0)} frames a turn of its 200`);
    }
  }
  if (wanted("visit")) {
    const visit = await firstVisitWithWorker();
    console.log(`first visit with the offline worker, no validators: ${visit} bytes on the wire ` +
      `(${(visit / 1024).toFixed(0)} KB; goal under 450 KB)`);
  }
  if (wanted("link")) {
    const link = await slowLink();
    console.log(`slow link (1.6 Mbit/s, 150 ms): first indicator ${link.paint === undefined ? "none" : ms(link.paint)} ` +
      `(goal under 300 ms), first frame ${ms(link.frame)} (goal under 3000 ms)`);
  }
} finally {
  await browser.close();
  server.close();
}
