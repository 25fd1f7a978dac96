// SPDX-License-Identifier: MIT
// The browser's saves: a saved room that cannot be read is kept aside under a key of its own,
// byte for byte, and the room's start page says so once, with its buttons as they always are;
// when the copy does not fit the storage the original stays where it is; a save the storage
// refuses is said on screen once.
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

// A fresh page of its own, playing a new game of room 1.
async function playing() {
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await startPage(page);
  await click(page, `${LEVEL}.Play_level`);
  await waitLabel(page, LEVEL, "a1");
  return { context, page };
}

// The page hidden (the game goes to the background and saves) or shown again.
const setHidden = (page, on) => page.evaluate((on) => {
  Object.defineProperty(document, "hidden", { value: on, configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
}, on);

test("a second tab waits; taking the game over there saves the first tab's room, which stops", async () => {
  const { context, page: first } = await playing();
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

// A fresh page of its own, its storage set by `prepare` (run in the page before the game reads
// it), then reloaded and taken to room 1's start page.
async function pageWith(prepare, arg) {
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + "?ads=none");
  await page.evaluate(prepare, arg);
  await page.reload();
  await startPage(page);
  return { context, page };
}

const asideKeys = (page) =>
  page.evaluate((key) => Object.keys(window.localStorage).filter((k) => k.startsWith(key + ".damaged-")).sort(), KEY);

// Fills the origin's storage until the browser refuses even a short text more.
function fillStorage() {
  let n = 0;
  for (let size = 1 << 20; size >= 64; size >>= 1) {
    try {
      for (;;) window.localStorage.setItem("filler-" + n++, "x".repeat(size));
    } catch (e) {}
  }
}

test("a damaged record too large to copy stays where it is, and the start page says so", async () => {
  // Over half the storage: its copy cannot fit beside it.
  const big = '{"SameCount": "' + "y".repeat(2_700_000);
  const { context, page } = await pageWith((a) => window.localStorage.setItem(a.key, a.big), { key: KEY, big });
  assert.equal((await query(page, `${LEVEL}.SetAsideTxt`)).text,
    "Your saved game could not be read and could not be set aside.");
  assert.equal((await query(page, `${LEVEL}.LOADBTN`)).frame, 1, "nothing to continue");
  assert.deepEqual(await asideKeys(page), [], "no part of a copy stays");
  assert.equal(await page.evaluate((key) => window.localStorage.getItem(key)?.length, KEY), big.length);
  // A new game played and sent to the background never writes over it.
  await click(page, `${LEVEL}.Play_level`);
  await waitLabel(page, LEVEL, "a1");
  await setHidden(page, true);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate((key) => window.localStorage.getItem(key) === null ? -1 : window.localStorage.getItem(key).length, KEY), big.length);
  await context.close();
});

test("a copy set aside keeps every character of the record", async () => {
  const odd = '{"SameCount": "a\u0000b\ud800c\udfffd", oops';
  const { context, page } = await pageWith((a) => window.localStorage.setItem(a.key, a.odd), { key: KEY, odd });
  const keys = await asideKeys(page);
  assert.equal(keys.length, 1, keys.join(", "));
  const copy = await page.evaluate((k) => window.localStorage.getItem(k), keys[0]);
  assert.equal(copy, odd);
  await context.close();
});

test("old copies go by their order of arrival, whatever their stamps say", async () => {
  const { context, page } = await pageWith((key) => {
    for (const stamp of ["99999999990", "99999999991", "99999999992"])
      window.localStorage.setItem(key + ".damaged-" + stamp, "an old copy " + stamp);
    window.localStorage.setItem(key, "{ the newest damage");
  }, KEY);
  const keys = await asideKeys(page);
  assert.equal(keys.length, 3, keys.join(", "));
  const copies = await page.evaluate((ks) => ks.map((k) => window.localStorage.getItem(k)), keys);
  assert.ok(copies.includes("{ the newest damage"), "the newest copy is kept: " + keys.join(", "));
  assert.ok(!copies.includes("an old copy 99999999990"), "the first to come went");
  await context.close();
});

test("a save the full storage refuses is said on screen, once", async () => {
  const { context, page } = await playing();
  await page.evaluate(fillStorage);
  const hide = (on) => setHidden(page, on);
  await hide(true);
  const notice = page.locator("#notice");
  await notice.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await notice.innerText(), /could not be saved/);
  await notice.dispatchEvent("pointerdown");
  await notice.waitFor({ state: "hidden", timeout: 2000 });
  // Refused again: the player was told already.
  await hide(false);
  await page.waitForTimeout(200);
  await hide(true);
  await page.waitForTimeout(500);
  assert.equal(await notice.isVisible(), false);
  await context.close();
});
