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
