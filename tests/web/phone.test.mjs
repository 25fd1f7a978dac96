// SPDX-License-Identifier: MIT
// The browser build as a phone player meets it: the closing screen after "Yes", a still screen
// that asks for no frames, a start from the offline cache when the server never answers, a
// phone held upright, a notch, and hostile storage.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, phone, waitForGame, waitLabel, toLevelSelect, newGameRoom1, touch, query,
  centreOf, boxOf, stageBox, waitLoaded, waitVisible, setHidden, takeCrowbar, LEVEL1 } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
let server, browser;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Counts the animation frames the page asks for.
const COUNT_FRAMES = () => {
  window.tovRafCalls = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => { window.tovRafCalls++; return raf(fn); };
};
async function framesAskedOver(page, ms) {
  const a = await page.evaluate(() => window.tovRafCalls);
  await page.waitForTimeout(ms);
  return (await page.evaluate(() => window.tovRafCalls)) - a;
}

for (const [w, h] of [[800, 360], [740, 360], [640, 360]]) {
  test(`${w}x${h}: the closing screen after Yes stays until a new tap`, async () => {
    const context = await browser.newContext({ ...phone(w, h), serviceWorkers: "block" });
    const page = await context.newPage();
    await page.goto(server.url + "?ads=none");
    await toLevelSelect(page, touch, false);
    // A screen reader hears which screen is up, in a polite live region.
    const say = page.locator("#say");
    assert.equal(await say.getAttribute("aria-live"), "polite");
    await page.waitForFunction(() => document.getElementById("say").textContent === "Choose a room");
    await page.evaluate(() => { window.samePage = true; history.back(); });  // the phone's back
    await page.waitForFunction(() => window.Module.query("ext_level").y === 0, null, { timeout: 5000 });
    await page.waitForFunction(() => /^Quit the game\? Your rooms are saved/.test(document.getElementById("say").textContent));
    await touch(page, "ext_level.exYes");
    const closed = page.locator("#closed");
    await closed.waitFor({ state: "visible", timeout: 5000 });
    await page.waitForTimeout(600);  // the tap's own click has long arrived
    assert.ok(await closed.isVisible(), "the closing screen still shows");
    assert.equal(await page.evaluate(() => window.samePage), true, "the page was not reloaded");
    // A new, separate tap on "Play again" starts the game again.
    const box = await page.locator("#again").boundingBox();
    await Promise.all([page.waitForEvent("load"),
      page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
    await waitForGame(page);
    assert.equal(await page.evaluate(() => window.samePage), undefined, "a fresh page");
    await context.close();
  });
}

test("a still screen asks for no animation frames", async () => {
  const context = await browser.newContext({ ...phone(800, 360), serviceWorkers: "block" });
  await context.addInitScript(COUNT_FRAMES);
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  await page.waitForTimeout(500);  // the tap's answer is drawn
  assert.equal(await framesAskedOver(page, 1500), 0, "none on the level select");
  await newGameRoom1(page, touch);
  await page.waitForTimeout(500);
  // In the room only the score and the countdown change, once a second each.
  const asked = await framesAskedOver(page, 3000);
  assert.ok(asked <= 8, `at most one frame per clock change in a room (${asked} in 3 s)`);
  // A tap is answered with a frame.
  const before = await page.evaluate(() => window.tovRafCalls);
  await touch(page, "StartGameMc.MainGameMc1.RightBtn");
  await waitLabel(page, "StartGameMc.MainGameMc1", "a2");
  await page.waitForFunction((n) => window.tovRafCalls > n, before, { timeout: 2000 });
  await context.close();
});

test("a server that never answers still gives the first frame, from the cache", async () => {
  const context = await browser.newContext({ ...phone(800, 360) });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await waitForGame(page);
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    return !!reg.active && !!navigator.serviceWorker.controller && !!(await caches.match("tovermill.wasm"));
  }, null, { timeout: 15000 });
  // The home screen's icons are kept too, once the browser has fetched them (as it does when
  // the game is installed).
  await page.evaluate(() => Promise.all(["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
    .map((f) => fetch(f).then((r) => r.blob()))));
  await page.waitForFunction(async () => !!(await caches.match("icon-192.png")) &&
    !!(await caches.match("icon-512.png")) && !!(await caches.match("icon-maskable-512.png")),
  null, { timeout: 5000 });
  server.stall(true);
  try {
    await page.reload({ waitUntil: "commit", timeout: 10000 });
    await waitForGame(page);
    await waitLabel(page, "root", "a2", 20000);
    // A bundled page opened on its own comes from the cache too, as itself.
    const other = await context.newPage();
    await other.goto(server.url + "pages/privacy.html", { timeout: 10000 });
    assert.equal(await other.locator("#stage").count(), 0, "the privacy page, not the game's");
    assert.ok((await other.content()).length > 200, "with its text");
    const icon = await other.evaluate(() => fetch("../icon-192.png").then((r) => r.blob()).then((b) => b.type));
    assert.equal(icon, "image/png", "an icon comes from the cache");
    // The hint's page opens at its step offline too: the script that does it is cached.
    await other.goto(server.url + "pages/walkthrough-2.html#step-5", { timeout: 10000 });
    await other.waitForFunction(() => {
      const now = document.getElementById("step-5"), later = document.getElementById("step-6");
      return now && !now.hidden && later && later.hidden;
    }, null, { timeout: 5000 });
  } finally {
    server.stall(false);
    await context.close();
  }
});

test("held upright, the game waits behind the turn screen and goes on when turned", async () => {
  const context = await browser.newContext({ ...phone(800, 360), serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  const l1 = await centreOf(page, "L1");
  await page.setViewportSize({ width: 360, height: 800 });
  const turn = page.locator("#turn");
  await turn.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await turn.innerText(), /Turn your phone sideways/);
  await page.touchscreen.tap(180, 400);  // on the turn screen, never on the game
  await page.waitForTimeout(300);
  assert.equal((await query(page, "root")).label, "a4", "the tap did not reach the game");
  await page.setViewportSize({ width: 800, height: 360 });
  await turn.waitFor({ state: "hidden", timeout: 5000 });
  await page.touchscreen.tap(l1.x, l1.y);
  await waitLabel(page, "root", "a5");
  await context.close();
});

test("a notch: the stage stays inside the safe area, the background fills the rest", async () => {
  const context = await browser.newContext({ ...phone(800, 360), serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { left: 44, leftMax: 44 } });
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  await newGameRoom1(page, touch);
  const stage = await stageBox(page);
  assert.deepEqual([stage.x, stage.w], [44, 756], "the stage starts right of the inset");
  const home = await boxOf(page, "StartGameMc.MainGameMc1.HOME_BTN");
  assert.ok(home.x >= 44, `the home button is clear of the notch (left ${home.x})`);
  const bg = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  assert.equal(bg, "rgb(29, 21, 16)", "the page's background fills the inset");
  // Taps still land where the finger is: the arrow turns to the next wall.
  await touch(page, "StartGameMc.MainGameMc1.RightBtn");
  await waitLabel(page, "StartGameMc.MainGameMc1", "a2");
  await context.close();
});

test("640x360: every button, arrow and bar slot is at least 44 CSS pixels each way", async () => {
  const context = await browser.newContext({ ...phone(640, 360), serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  const small = [];
  const measure = async (paths) => {
    for (const p of paths) {
      const b = await boxOf(page, p);
      if (b.w < 44 || b.h < 44) small.push(`${p} ${b.w.toFixed(1)}x${b.h.toFixed(1)}`);
    }
  };
  await toLevelSelect(page, touch, false);
  await measure(["L1", "L2", "L3", "soundBtn"]);
  await newGameRoom1(page, touch);
  await takeCrowbar(page);
  await measure(["HOME_BTN", "HINT_BTN", "RightBtn", "LeftBtn", "PAN_MC.Up_Arr", "PAN_MC.Down_Arr",
    "PAN_MC.CONT_MC.md23"].map((p) => `${LEVEL1}.${p}`));
  await touch(page, `${LEVEL1}.HOME_BTN`);
  await waitVisible(page, `${LEVEL1}.HomeMc`);
  await measure(["HomeMc.hmeYesBtn", "HomeMc.hmeNoBtn"].map((p) => `${LEVEL1}.${p}`));
  assert.deepEqual(small, [], "too small for a finger");
  await context.close();
});

test("hostile storage: only the newest damaged copies stay, an unknown field is not saved again", async () => {
  const KEY = "tovermill-exit:Tovermill_Exit-01", LEVEL = "StartGameMc.MainGameMc1";
  const context = await browser.newContext({ ...phone(800, 360), serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await waitForGame(page);
  await page.evaluate((key) => {
    for (let t = 1000; t < 1005; t++) localStorage.setItem(`${key}.damaged-${t}`, "old");
    localStorage.setItem(key, "{broken");
  }, KEY);
  await page.reload();
  await toLevelSelect(page, touch, false);
  await newGameRoom1(page, touch);  // the room's store is read: the broken record goes aside
  const damaged = await page.evaluate((key) => Object.keys(localStorage)
    .filter((k) => k.startsWith(key + ".damaged-")).sort(), KEY);
  assert.equal(damaged.length, 3, damaged.join(" "));
  assert.deepEqual(damaged.slice(0, 2), [`${KEY}.damaged-1003`, `${KEY}.damaged-1004`]);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), damaged[2]), "{broken");

  // A saved record with a 3 MB field the game never wrote: continued and saved, it is gone.
  await setHidden(page, true);
  await page.waitForFunction((key) => localStorage.getItem(key) !== null, KEY);
  const frame = await page.evaluate((key) => {
    const rec = JSON.parse(localStorage.getItem(key));
    rec.junk = "x".repeat(3 << 20);
    localStorage.setItem(key, JSON.stringify(rec));
    return rec.GME_FRAME;
  }, KEY);
  await page.reload();
  await toLevelSelect(page, touch, false);
  await touch(page, "L1");
  await waitLabel(page, "root", "a5");
  await waitLoaded(page);
  await waitVisible(page, `${LEVEL}.LOADBTN`);
  await touch(page, `${LEVEL}.LOADBTN`);
  await page.waitForFunction(() => window.Module.state().GME_FRAME !== undefined);
  await setHidden(page, true);
  await page.waitForFunction((key) => localStorage.getItem(key).length < 1 << 20, KEY, { timeout: 5000 });
  const saved = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), KEY));
  assert.equal(saved.junk, undefined, "the unknown field was not saved again");
  assert.equal(saved.GME_FRAME, frame, "the record's own keys were");
  await context.close();
});
