// SPDX-License-Identifier: MIT
// The browser build in a real Chromium: a phone-sized touch context plays from the loader into
// room 1, the page is hidden and shown again, then reloaded, and the saved room comes back.
// A desktop-sized context does the same first steps with a mouse.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { serve, launch, PHONE, DESKTOP, waitLabel, waitVisible, touch, click, query, pixel,
  centreOf, touchDrag, toLevelSelect, waitLoaded, keptPixelsDiffer, setHidden, LEVEL1 } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const SHOTS = process.env.TOV_SHOTS || new URL("../../build/web/screenshots", import.meta.url).pathname;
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

const LEVEL = LEVEL1;

test("phone: loader to room 1, hidden and shown, reload continues", async () => {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url);
  await toLevelSelect(page, touch);
  await page.screenshot({ path: `${SHOTS}/phone-level-select.png` });
  // Room 1's card is warm and open, room 2's grey and locked.
  const open = await pixel(page, 85, 120), locked = await pixel(page, 315, 120);
  assert.ok(open[0] - open[2] > 50, `room 1's card is warm (${open})`);
  assert.ok(Math.abs(locked[0] - locked[2]) < 30, `room 2's card is grey (${locked})`);
  await touch(page, "L1");
  await waitLabel(page, "root", "a5");
  await waitLoaded(page);
  await waitVisible(page, `${LEVEL}.Play_level`);
  assert.equal((await query(page, `${LEVEL}.LOADBTN`)).frame, 1, "a fresh browser has nothing to continue");
  await touch(page, `${LEVEL}.Play_level`);
  await waitLabel(page, LEVEL, "a1");

  // The crowbar lies on the floor of the third wall: tap its upper half (the banner may cover
  // the lower one), and it flies to the bar.
  await touch(page, `${LEVEL}.RightBtn`);
  await waitLabel(page, LEVEL, "a2");
  await touch(page, `${LEVEL}.RightBtn`);
  await waitLabel(page, LEVEL, "a3");
  const bar = await query(page, `${LEVEL}.Clip3.obj23_0`);
  const vp = page.viewportSize();
  await page.touchscreen.tap((bar.x + bar.w / 2) / 800 * vp.width, (bar.y + bar.h * 0.3) / 480 * vp.height);
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(23), null, { timeout: 5000 });

  // Dragged by a finger onto the nailed crate on the middle wall, it opens it: a candle.
  await touch(page, `${LEVEL}.LeftBtn`);
  await waitLabel(page, LEVEL, "a2");
  await touch(page, `${LEVEL}.Clip2.m17`);
  await waitLabel(page, `${LEVEL}.Clip2.m17`, "a2");
  await page.waitForTimeout(700);  // the bar settles after the flight
  await touchDrag(page, await centreOf(page, `${LEVEL}.PAN_MC.CONT_MC.md23`),
    await centreOf(page, `${LEVEL}.Clip2.m17.m17_1.hitMc`));
  await waitLabel(page, `${LEVEL}.Clip2.m17.m17_1`, "a3");
  await page.screenshot({ path: `${SHOTS}/phone-crate-open.png` });
  await touch(page, `${LEVEL}.Clip2.m17.m17_1.obj9_0`);
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(9), null, { timeout: 5000 });
  const before = await page.evaluate(() => window.Module.state());
  assert.deepEqual(before.GME_ARRAY, [9], "the crowbar was used up, the candle taken");
  // Only changed rectangles were drawn on the way (a flight, a drag, a close-up opening):
  // the kept pixels are those of a whole drawing, but for the odd glyph a clip edge cut (a
  // piece left behind or missed is hundreds of pixels).
  const kept = await keptPixelsDiffer(page);
  assert.ok(kept.count <= 24, `kept pixels match a whole drawing (${kept.count} differ, by up to ${kept.most})`);
  assert.equal(before.HIT_ID_ARR[19], 1, "the crate is open");

  // Hidden: the game saves; shown again: play goes on.
  await setHidden(page, true);
  await page.waitForTimeout(300);
  const saved = await page.evaluate(() => window.localStorage.getItem("tovermill-exit:Tovermill_Exit-01"));
  assert.ok(saved && JSON.parse(saved).GME_FRAME === before.GME_FRAME, "hiding the page saved room 1");
  await setHidden(page, false);
  await page.screenshot({ path: `${SHOTS}/phone-room-1.png` });
  // The room is drawn: the wall is not the page's background colour.
  const [r, g, b] = await pixel(page, 350, 240);
  assert.ok(!(r === 255 && g === 255 && b === 255), `room pixel is drawn (${r},${g},${b})`);

  await page.reload();
  await toLevelSelect(page, touch);
  await touch(page, "L1");
  await waitLabel(page, "root", "a5");
  await waitLoaded(page);
  await waitVisible(page, `${LEVEL}.LOADBTN`);
  assert.equal((await query(page, `${LEVEL}.LOADBTN`)).frame, 2, "the start page offers to continue");
  await touch(page, `${LEVEL}.LOADBTN`);
  await waitLabel(page, LEVEL, "a2");
  const after = await page.evaluate(() => window.Module.state());
  assert.deepEqual(after.GME_ARRAY, before.GME_ARRAY, "the same bar");
  assert.equal(after.GME_FRAME, before.GME_FRAME, "the same room view");
  await page.screenshot({ path: `${SHOTS}/phone-continued.png` });
  assert.deepEqual(errors, []);
  await context.close();
});

test("desktop: the same page works with a mouse", async () => {
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, click, false);
  await click(page, "L1");
  await waitLabel(page, "root", "a5");
  await page.screenshot({ path: `${SHOTS}/desktop-level-1.png` });
  await context.close();
});
