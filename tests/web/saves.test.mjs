// SPDX-License-Identifier: MIT
// The browser's saves: a saved room that cannot be read is kept aside under a key of its own,
// and the room's start page says so once, with its buttons as they always are.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, DESKTOP, waitForGame, waitLabel, waitVisible, click, query } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const LEVEL = "StartGameMc.MainGameMc1";
const KEY = "tovermill-exit:Tovermill_Exit-01";
let server, browser;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function startPage(page) {
  await waitForGame(page);
  await waitLabel(page, "root", "a2", 20000);
  await click(page, "play_btn");
  await waitLabel(page, "root", "a3");
  await click(page, "next_btns");
  await waitLabel(page, "root", "a4");
  await click(page, "L1");
  await waitLabel(page, "root", "a5");
  await page.waitForFunction(() => window.Module.query("Loadpan_mc").frame === 1, null, { timeout: 15000 });
  await waitVisible(page, `${LEVEL}.Play_level`);
}

test("a saved room that cannot be read is set aside and the start page says so once", async () => {
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await page.evaluate((key) => window.localStorage.setItem(key, '{"SameCount": '), KEY);
  await page.reload();
  await startPage(page);
  const note = await query(page, `${LEVEL}.SetAsideTxt`);
  assert.equal(note.text, "Your saved game could not be read and was set aside.");
  assert.equal((await query(page, `${LEVEL}.LOADBTN`)).frame, 1, "nothing to continue");
  assert.ok((await query(page, `${LEVEL}.rateBtn`)).visible);
  const keys = await page.evaluate(() => Object.keys(window.localStorage));
  assert.equal(keys.filter((k) => k.startsWith(KEY + ".damaged-")).length, 1, keys.join(", "));
  assert.ok(!keys.includes(KEY), "the damaged record left its place");

  // Loaded again, the page has nothing more to say.
  await page.reload();
  await startPage(page);
  assert.equal((await query(page, `${LEVEL}.SetAsideTxt`)).text, "");
  await context.close();
});

test("a second tab waits; taking the game over there saves the first tab's room, which stops", async () => {
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: "block" });
  const first = await context.newPage();
  await first.goto(server.url + "?ads=none");
  await startPage(first);
  await click(first, `${LEVEL}.Play_level`);
  await waitLabel(first, LEVEL, "a1");
  await click(first, `${LEVEL}.RightBtn`);
  await waitLabel(first, LEVEL, "a2");

  // The second tab does not start a game of its own beside the first.
  const second = await context.newPage();
  await second.goto(server.url + "?ads=none");
  const closed = second.locator("#closed");
  await closed.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await closed.innerText(), /open in another tab/);
  await second.waitForTimeout(500);
  assert.equal(await second.evaluate(() => window.tovFirstFrameMs), undefined, "no game started");

  // "Play here": the first tab saves its room (turned to its second wall) and stops.
  await second.locator("#again").click();
  await first.locator("#closed").waitFor({ state: "visible", timeout: 5000 });
  assert.match(await first.locator("#closed").innerText(), /went on in another tab/);
  const saved = await first.evaluate((key) => window.localStorage.getItem(key), KEY);
  assert.equal(JSON.parse(saved).GME_FRAME, 3, "the first tab's room was saved on its second wall");
  await startPage(second);
  assert.equal((await query(second, `${LEVEL}.LOADBTN`)).frame, 2, "there is a game to continue");
  await click(second, `${LEVEL}.LOADBTN`);
  await waitLabel(second, LEVEL, "a2");

  // The stopped tab never saves again, hidden or not.
  await click(second, `${LEVEL}.LeftBtn`);
  await waitLabel(second, LEVEL, "a1");
  await second.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const now = await second.evaluate((key) => window.localStorage.getItem(key), KEY);
  assert.equal(JSON.parse(now).GME_FRAME, 2, "the second tab saved its first wall");
  await first.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await first.waitForTimeout(300);
  assert.equal(await first.evaluate((key) => window.localStorage.getItem(key), KEY), now);

  // The first tab takes the game back with a tap of its own.
  await first.locator("#again").click();
  await startPage(first);
  await second.locator("#closed").waitFor({ state: "visible", timeout: 5000 });
  await context.close();
});
