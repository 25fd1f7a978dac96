// SPDX-License-Identifier: MIT
// The fitted stage in the browser (?scale=fit): on a wide phone the stage keeps its proportions
// between margins that continue its edges, and a finger lands where the picture shows the
// button it taps.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, PHONE, waitForGame, waitLabel, query } from "./harness.mjs";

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

// Where a stage point is drawn on the fitted page, in CSS pixels.
function fitted(vp, sx, sy) {
  const s = Math.min(vp.width / 800, vp.height / 480);
  return { x: (vp.width - 800 * s) / 2 + sx * s, y: (vp.height - 480 * s) / 2 + sy * s };
}

test("phone: a fitted stage with margins, tapped where it is drawn", async () => {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + "?ads=none&scale=fit");
  await waitForGame(page);
  await waitLabel(page, "root", "a2", 20000);
  const vp = page.viewportSize();
  // `inset` stage units in from the clip's left edge, half-way down.
  const tapAt = async (path, inset) => {
    const q = await query(page, path);
    const p = fitted(vp, q.x + inset, q.y + q.h / 2);
    await page.touchscreen.tap(p.x, p.y);
  };
  await tapAt("play_btn", 110);
  await waitLabel(page, "root", "a3");
  // Read as a stretched stage, this point near the button's left edge would lie some 30 units
  // left of the button.
  await tapAt("next_btns", 10);
  await waitLabel(page, "root", "a4");

  // The margins: not the white of a cleared canvas, and the colour beside the stage's edge.
  const colours = await page.evaluate(() => {
    const c = document.getElementById("stage"), ctx = c.getContext("2d");
    const s = Math.min(c.width / 800, c.height / 480), x0 = Math.round((c.width - 800 * s) / 2);
    const at = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3));
    const y = Math.floor(c.height / 2);
    return { margin: at(Math.floor(x0 / 2), y), edge: at(x0 + 3, y), x0 };
  });
  assert.ok(colours.x0 > 20, `the stage is fitted between margins (${colours.x0})`);
  assert.notDeepEqual(colours.margin, [255, 255, 255], "the margin is painted");
  for (let i = 0; i < 3; i++)
    assert.ok(Math.abs(colours.margin[i] - colours.edge[i]) <= 8,
      `the margin continues the edge (${colours.margin} vs ${colours.edge})`);
  assert.deepEqual(errors, []);
  await context.close();
});
