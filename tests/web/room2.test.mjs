// SPDX-License-Identifier: MIT
// Room 2 in a real Chromium, by touch on a phone-sized context: the room is unlocked on the
// level select and entered, and the tile board on its first wall is solved by finger taps, in
// the swaps the room's walkthrough script plays (found by a search over the board's neighbour
// table).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { serve, launch, PHONE, waitForGame, waitLabel, touch, query, enterRoom2, keptPixelsDiffer,
  LEVEL2 } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const SHOTS = process.env.TOV_SHOTS || new URL("../../build/web/screenshots", import.meta.url).pathname;
const SCRIPT = new URL("../../rooms/room2/walkthrough.script", import.meta.url).pathname;
const LEVEL = LEVEL2;
const BOARD = `${LEVEL}.Clip1.m6.m6_1`;
let server, browser;

before(async () => {
  mkdirSync(SHOTS, { recursive: true });
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The tiles the walkthrough taps on the board, in order.
function boardTaps() {
  const prefix = `tap ${BOARD}.m`;
  return readFileSync(SCRIPT, "utf8").split("\n").filter((l) => l.startsWith(prefix))
    .map((l) => `${BOARD}.m${l.slice(prefix.length)}`);
}

test("phone: room 2 entered by touch, its tile board solved by touch", async () => {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + "?ads=none");
  await waitForGame(page);
  await waitLabel(page, "root", "a2", 20000);
  await touch(page, "play_btn");
  await waitLabel(page, "root", "a3");
  await touch(page, "next_btns");
  await waitLabel(page, "root", "a4");

  await enterRoom2(page, touch);
  await page.screenshot({ path: `${SHOTS}/phone-room-2.png` });

  await touch(page, `${LEVEL}.Clip1.m6`);
  await waitLabel(page, `${LEVEL}.Clip1.m6`, "a2");
  const taps = boardTaps();
  assert.ok(taps.length >= 2 && taps.length % 2 === 0, `the walkthrough swaps tiles (${taps.length} taps)`);
  // Halfway through some slides, the pixels kept from frame to frame (only what changed drawn,
  // over the picture kept under the sliding tiles, the glows from their sprites) are those of a
  // drawing afresh; a piece left behind or missed is hundreds of pixels.
  const kept = [];
  for (let i = 0; i < taps.length; i += 2) {
    await touch(page, taps[i]);
    await page.waitForTimeout(60);
    await touch(page, taps[i + 1]);
    if (i % 8 === 4) {
      await page.waitForTimeout(150);
      kept.push(await keptPixelsDiffer(page));
      await page.waitForTimeout(400);
    } else {
      await page.waitForTimeout(550);  // the slide takes 0.4 s under the input lock
    }
  }
  for (const k of kept)
    assert.ok(k.count <= 64, `kept pixels mid-slide match a whole drawing (${k.count} differ, by up to ${k.most})`);
  await waitLabel(page, BOARD, "a3", 5000);
  const state = await page.evaluate(() => window.Module.state());
  assert.equal(state.HIT_ID_ARR[39], 1, "the tile swap is solved");
  await page.screenshot({ path: `${SHOTS}/phone-room-2-tiles-solved.png` });
  assert.ok((await query(page, `${BOARD}.clue`))?.visible, "the solved board shows its clue");
  const after = await keptPixelsDiffer(page);
  assert.ok(after.count <= 24, `kept pixels match a whole drawing (${after.count} differ, by up to ${after.most})`);
  assert.deepEqual(errors, []);
  await context.close();
});
