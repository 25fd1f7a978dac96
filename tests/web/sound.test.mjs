// SPDX-License-Identifier: MIT
// The browser's sounds in a real Chromium: nothing before the first touch, the game's own
// samples after it (the button's, the pickup's, the room's looping tone), and the level select's
// speaker switch, which silences everything and is remembered by the page.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, PHONE, waitForGame, waitLabel, waitVisible, touch, query } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const LEVEL = "StartGameMc.MainGameMc1";
let server, browser;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Every buffer the page starts, with its length in seconds and whether it loops.
function listenToAudio() {
  window.__started = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__started.push({ seconds: this.buffer ? this.buffer.duration : 0, loop: this.loop });
    return start.apply(this, args);
  };
}
const started = (page) => page.evaluate(() => window.__started.slice());

async function toLevelSelect(page) {
  await waitForGame(page);
  await waitLabel(page, "root", "a2", 20000);
  assert.deepEqual(await started(page), [], "nothing sounds before the first touch");
  await touch(page, "play_btn");
  await waitLabel(page, "root", "a3");
  await touch(page, "next_btns");
  await waitLabel(page, "root", "a4");
}

async function intoRoom1(page) {
  await touch(page, "L1");
  await waitLabel(page, "root", "a5");
  await page.waitForFunction(() => window.Module.query("Loadpan_mc").frame === 1, null, { timeout: 15000 });
  await waitVisible(page, `${LEVEL}.Play_level`);
  await touch(page, `${LEVEL}.Play_level`);
  await waitLabel(page, LEVEL, "a1");
  await page.waitForTimeout(300);
}

test("phone: the game's sounds play after the first touch; the speaker switch mutes and is kept", async () => {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  await context.addInitScript(listenToAudio);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page);
  const taps = await started(page);
  assert.ok(taps.length >= 2, "the two button taps were heard");
  assert.ok(taps.every((s) => !s.loop && s.seconds > 0.05 && s.seconds < 0.2), JSON.stringify(taps));

  // In the room: its tone loops; picking up the crowbar sounds.
  await intoRoom1(page);
  const inRoom = await started(page);
  assert.equal(inRoom.filter((s) => s.loop).length, 1, "one room tone");
  assert.ok(inRoom.find((s) => s.loop).seconds > 2, "the tone is a long loop");
  await touch(page, `${LEVEL}.RightBtn`);
  await waitLabel(page, LEVEL, "a2");
  await touch(page, `${LEVEL}.RightBtn`);
  await waitLabel(page, LEVEL, "a3");
  const n = (await started(page)).length;
  const spot = await query(page, `${LEVEL}.Clip3.obj23_0`);
  const vp = page.viewportSize();
  await page.touchscreen.tap((spot.x + spot.w / 2) / 800 * vp.width, (spot.y + spot.h * 0.3) / 480 * vp.height);
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(23), null, { timeout: 5000 });
  assert.ok((await started(page)).length > n, "the pickup was heard");

  // Home, then the speaker switch: muted, and nothing more is heard, not even the room's tone.
  await touch(page, `${LEVEL}.HOME_BTN`);
  await waitVisible(page, `${LEVEL}.HomeMc`);
  await touch(page, `${LEVEL}.HomeMc.hmeYesBtn`);
  await waitLabel(page, "root", "a4");
  assert.equal((await query(page, "soundBtn")).frame, 1);
  await touch(page, "soundBtn");
  await page.waitForFunction(() => window.Module.query("soundBtn").frame === 2, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => localStorage.getItem("tovermill-exit:mute")), "1");
  const muted = (await started(page)).length;
  await intoRoom1(page);
  assert.equal((await started(page)).length, muted, "a muted game plays nothing");

  // A reload keeps it muted; the switch brings the sound back with its own tap.
  await page.reload();
  await toLevelSelect(page);
  assert.deepEqual(await started(page), [], "still muted after a reload");
  await page.waitForFunction(() => window.Module.query("soundBtn").frame === 2, null, { timeout: 5000 });
  await touch(page, "soundBtn");
  await page.waitForFunction(() => window.__started.length === 1, null, { timeout: 5000 });
  assert.equal((await query(page, "soundBtn")).frame, 1);
  assert.equal(await page.evaluate(() => localStorage.getItem("tovermill-exit:mute")), "0");
  assert.deepEqual(errors, []);
  await context.close();
});
