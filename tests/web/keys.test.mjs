// SPDX-License-Identifier: MIT
// Room 2 by keyboard alone in a real Chromium: from the play page to the room's first wall and
// its first two steps (the crank handle taken, the wall chart read), Tab moving the focus ring
// and Enter tapping, the arrows turning; the live region's announcements read along the way:
// the focus by the player's names, each screen, wall, close-up and pickup.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, DESKTOP, waitForGame, waitLabel, waitLoaded } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const LEVEL = "StartGameMc.MainGameMc2";
let server, browser;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Tab until the live region names `name`, then Enter.
async function press(page, name) {
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press("Tab");
    const said = await page.evaluate(() => document.getElementById("say").textContent);
    if (said === name) {
      await page.keyboard.press("Enter");
      return;
    }
  }
  assert.fail(`the focus never reached ${name}`);
}

test("desktop: room 2 by keys alone, the live region naming the focus", async () => {
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: "block" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + "?ads=none");
  await waitForGame(page);
  await page.evaluate(() => {
    window.tovSaid = [];
    const say = document.getElementById("say");
    new MutationObserver(() => window.tovSaid.push(say.textContent))
      .observe(say, { childList: true, characterData: true, subtree: true });
  });
  await waitLabel(page, "root", "a2", 20000);
  await press(page, "Play");
  await waitLabel(page, "root", "a3");
  await press(page, "Next");
  await waitLabel(page, "root", "a4");
  await press(page, "Room 2 The Workshop Unlock");
  await page.waitForFunction(() => window.Module.query("level_ad").y === 0, null, { timeout: 5000 });
  await press(page, "Open it");
  await page.waitForFunction(() => window.Module.query("L2").frame === 1, null, { timeout: 5000 });
  await press(page, "Room 2 The Workshop Play");
  await waitLabel(page, "root", "a5");
  await waitLoaded(page);
  await press(page, "New game");
  await waitLabel(page, LEVEL, "a1");

  // 1. The workbench: opened, its crank handle taken, back to the wall with Down.
  await press(page, "Workbench");
  await waitLabel(page, `${LEVEL}.Clip1.m1`, "a2");
  await press(page, "a crank handle");
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(1), null, { timeout: 5000 });
  await page.waitForTimeout(700);
  await page.keyboard.press("ArrowDown");
  await waitLabel(page, `${LEVEL}.Clip1.m1`, "a3");  // the workbench's look once emptied

  // 2. The wall chart read: its clue flag is set.
  await press(page, "Wall chart");
  await page.waitForFunction(() => window.Module.state().HIT_ID_ARR[1] === 1, null, { timeout: 5000 });
  await page.keyboard.press("ArrowDown");
  await waitLabel(page, `${LEVEL}.Clip1.m2`, "a1");

  // Right turns to the electrics wall, Left back.
  await page.keyboard.press("ArrowRight");
  await waitLabel(page, LEVEL, "a2");
  await page.keyboard.press("ArrowLeft");
  await waitLabel(page, LEVEL, "a1");

  const said = await page.evaluate(() => window.tovSaid);
  const heard = (text) => said.some((s) => s === text || s.startsWith(text + " ") || s.endsWith(" " + text));
  for (const text of ["Choose a room", "Open it", "Room start page. Room 2 of 3. The Workshop",
    "Wall 1 of 3", "Workbench", "Close-up: Workbench", "a crank handle", "Picked up a crank handle",
    "Close-up: Wall chart", "Wall 2 of 3"])
    assert.ok(heard(text), `the live region said "${text}": ${said.join(" | ")}`);
  assert.ok(said.some((s) => s.startsWith("Open this room?")), "the unlock prompt in its words");
  assert.ok(!said.some((s) => /\b(m|obj|c)\d/.test(s)), "no art names: " + said.join(" | "));
  assert.deepEqual(errors, []);
  await context.close();
});
