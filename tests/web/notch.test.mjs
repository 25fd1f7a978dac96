// SPDX-License-Identifier: MIT
// A 640 x 360 phone with a notch: the browser's safe-area insets (32 left, 32 right, 16 at the
// bottom, as Chromium's emulation sets them) shrink the stage to 576 x 344 pixels, and still a
// finger anywhere within 22 pixels of a frame target's centre (a side arrow, a bar slot) takes
// it: each is tapped at the edges of a 44-pixel square.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, phone, toLevelSelect, newGameRoom1, touch, query, boxOf, stageBox,
  waitLabel, takeCrowbar, LEVEL1 } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const INSETS = { left: 32, leftMax: 32, right: 32, rightMax: 32, bottom: 16, bottomMax: 16 };
const MIN = 44;
let server, browser;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The corners and the edges' middles of a 44-pixel square about a box's centre, one pixel in.
function edgePoints(box) {
  const cx = box.x + box.w / 2, cy = box.y + box.h / 2, r = MIN / 2 - 1;
  const points = [];
  for (const dx of [-r, 0, r])
    for (const dy of [-r, 0, r]) if (dx || dy) points.push({ x: cx + dx, y: cy + dy });
  return points;
}

// A finger down and up at one point of the page, through its touch events.
async function press(cdp, p) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
}
async function lift(cdp) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

test("640x360 with a notch: the side arrows and a bar slot take a finger at their edges", async () => {
  const context = await browser.newContext({ ...phone(640, 360), serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: INSETS });
  await page.goto(server.url + "?ads=none");
  await toLevelSelect(page, touch, false);
  await newGameRoom1(page, touch);
  assert.deepEqual(await stageBox(page), { x: 32, y: 0, w: 576, h: 344 }, "the stage fills the safe area");
  await takeCrowbar(page);  // item 23 in the bar's first place, back on the middle wall
  await page.waitForFunction((p) => window.Module.query(p).x < 800, `${LEVEL1}.PAN_MC.CONT_MC.md23`,
    { timeout: 5000 });  // landed from its flight

  // Every frame target of the wall is at least 44 pixels each way; the slot's pad is what the
  // bar's arrows leave of it.
  const up = await boxOf(page, `${LEVEL1}.PAN_MC.Up_Arr`), down = await boxOf(page, `${LEVEL1}.PAN_MC.Down_Arr`);
  const raw = await boxOf(page, `${LEVEL1}.PAN_MC.CONT_MC.md23`);
  const top = Math.max(raw.y, up.y + up.h), bottom = Math.min(raw.y + raw.h, down.y);
  const slot = { x: raw.x, y: top, w: raw.w, h: bottom - top };
  const small = [];
  for (const [name, b] of [["slot", slot], ["Up_Arr", up], ["Down_Arr", down],
    ...await Promise.all(["RightBtn", "LeftBtn", "HOME_BTN", "HINT_BTN"].map(async (n) => [n, await boxOf(page, `${LEVEL1}.${n}`)]))])
    if (b.w < MIN || b.h < MIN) small.push(`${name} ${b.w.toFixed(1)}x${b.h.toFixed(1)}`);
  assert.deepEqual(small, [], "too small for a finger inside the safe area");

  // The slot: a finger down at each point presses it (the item's drag picture follows), and
  // lifted over the bar the item stays in the bar.
  const called = `${LEVEL1}.called`;
  for (const p of edgePoints(slot)) {
    await press(cdp, p);
    // The drag picture waits off the stage until a slot is pressed.
    await page.waitForFunction((c) => { const q = window.Module.query(c); return q.x < 800 && q.frame === 23; },
      called, { timeout: 2000 })
      .catch(() => assert.fail(`a finger at (${p.x.toFixed(1)}, ${p.y.toFixed(1)}) did not press the slot`));
    await lift(cdp);
    await page.waitForFunction(([c, s]) => window.Module.query(c).x >= 800 && window.Module.query(s).visible,
      [called, `${LEVEL1}.PAN_MC.CONT_MC.md23`], { timeout: 3000 });
    assert.ok((await page.evaluate(() => window.Module.state().GME_ARRAY)).includes(23));
  }

  // The side arrows: each point of the right one turns to the third wall, the same point of
  // the left one back to the middle wall.
  const right = edgePoints(await boxOf(page, `${LEVEL1}.RightBtn`));
  const left = edgePoints(await boxOf(page, `${LEVEL1}.LeftBtn`));
  for (let i = 0; i < right.length; i++) {
    await page.touchscreen.tap(right[i].x, right[i].y);
    await waitLabel(page, LEVEL1, "a3", 3000)
      .catch(() => assert.fail(`a tap at (${right[i].x.toFixed(1)}, ${right[i].y.toFixed(1)}) missed the right arrow`));
    await page.touchscreen.tap(left[i].x, left[i].y);
    await waitLabel(page, LEVEL1, "a2", 3000)
      .catch(() => assert.fail(`a tap at (${left[i].x.toFixed(1)}, ${left[i].y.toFixed(1)}) missed the left arrow`));
  }
  await context.close();
});
