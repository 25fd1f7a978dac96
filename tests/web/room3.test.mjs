// SPDX-License-Identifier: MIT
// Room 3 in a real Chromium on a phone-sized touch context: the room is unlocked and entered by
// touch, the two notes are read and the switch panel set by finger; then a game saved just
// before the glow panel is continued and the panel's sequence is pressed by finger, after which
// the panel closes by itself and the fan turns.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { serve, launch, PHONE, waitForGame, waitLabel, waitVisible, touch, query } from "./harness.mjs";

const SITE = process.env.TOV_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const SHOTS = process.env.TOV_SHOTS || new URL("../../build/web/screenshots", import.meta.url).pathname;
const LEVEL = "StartGameMc.MainGameMc3";
const STORE = "tovermill-exit:Tovermill_Exit-03";
// Room 3's record as the game wrote it after the grow lamp took the fuse (flag 30): the glow
// panel is the next lock. Played and saved by the room's walkthrough script.
const BEFORE_GLOW = '{"COMPLETE_ARR":["",1,1,0,1,1,0,1,1,1,1,1,1,1,0,0,0,1,0,1,1,0,0,0,1],"GME_ARRAY":[],"GME_BTNARR":["","",["",1,0,0,0],["",1,1,0,0],["",1,1,0,0],["",0,1,0,0]],"GME_FINKEY":false,"GME_FRAME":5,"GME_ID":0,"GME_IN_WIN_ARR":["",2,15],"GME_IN_WIN_OBJ_ARR":["",[[0],[3]],[[1],[0]]],"GME_LBLARR":["","",["","a2",0,0,0],["","a3","a1",0,0],["","a4","a2",0,0],["",0,"a3",0,0]],"GME_STARTED":true,"GME_TOPCOUNT":0,"GME_TOTAL":22,"GameComplete":false,"HIT_ID_ARR":["",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0],"OBJECTTAKE_ARR":["",["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",1],["",0],["",0],["",0],["",0],["",1]],"OBJECT_PROC_ARR":["",["",1,1,1,1,["",5],["",17],["","a3"]],[""],["",1,1,1,1,["",18],["",8],["","a5"]],["",2,1,1,["",15],["",1],["","a3"]],["",1,1,1,1,["",11],["",10],["","a1"]],["",1,1,1,1,["",12],["",10],["","a3"]],["",2,1,1,["",14],["",1],["","a1"]],["",1,1,1,1,["",17],["",8],["","a3"]],["",1,1,1,1,["",20],["",8],["","a9"]],["",1,1,1,1,["",21],["",20],["","a1"]],["",1,1,1,1,["",22],["",24],["","a1"]],["",1,1,1,1,["",27],["",5],["","a5"]],["",1,1,1,1,["",26],["",5],["","a3"]],["",1,1,1,1,["",25],["",5],["","a1"]],[""],["",1,1,1,1,["",13],["",10],["","a6"]],["",1,1,1,1,["",30],["",23],["","a1"]],["",1,1,1,1,["",34],["",15],["","a1"]],["",1,1,1,1,["",36],["",16],["","a1"]],["",1,1,1,1,["",38],["",6],["","a1"]],["",1,1,1,1,["",40],["",14],["","a1"]],["",1,1,1,1,["",19],["",8],["","a7"]]],"SAME_HIT_ARR":false,"SameCount":0,"Score":315,"TIMECNT":435,"ZOOM_COMPLETE_ARR":["",["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0],["",0,0,0],["",0],["",0],["",0],["",0],["",0],["",0],["",0]]}';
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

// From the loader to the level select; the loader's house interstitial is closed by the player.
async function toLevelSelect(page) {
  await waitForGame(page);
  await waitLabel(page, "root", "a2", 20000);
  await waitVisible(page, "overlay.interstitial.close", 10000);
  await touch(page, "overlay.interstitial.close");
  await touch(page, "play_btn");
  await waitLabel(page, "root", "a3");
  await touch(page, "next_btns");
  await waitLabel(page, "root", "a4");
}

// Room 3 is locked until the player agrees to the video; the unlock holds while the app runs.
async function enterRoom3(page) {
  await touch(page, "L3");
  await waitVisible(page, "level_ad.levelYes");
  await touch(page, "level_ad.levelYes");
  await waitVisible(page, "overlay.rewarded.close", 10000);
  await touch(page, "overlay.rewarded.close");
  await page.waitForFunction(() => window.Module.query("L3").frame === 1, null, { timeout: 5000 });
  await touch(page, "L3");
  await waitLabel(page, "root", "a5");
  await page.waitForFunction(() => {
    const q = window.Module.query("Loadpan_mc");
    return q && q.frame === 1;
  }, null, { timeout: 15000 });
}

const flag = (page, n) => page.evaluate((k) => window.Module.state().HIT_ID_ARR[k], n);

test("phone: room 3 entered by touch, the notes read and the switch panel set by finger", async () => {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url);
  await toLevelSelect(page);
  await enterRoom3(page);
  await waitVisible(page, `${LEVEL}.Play_level`);
  await touch(page, `${LEVEL}.Play_level`);
  await waitLabel(page, LEVEL, "a1");

  // The brass plaque on the first wall and the framed note on the second are the two halves of
  // the switch panel's clue.
  await touch(page, `${LEVEL}.Clip1.m2`);
  await waitLabel(page, `${LEVEL}.Clip1.m2`, "a2");
  await touch(page, `${LEVEL}.DownBtn`);
  await touch(page, `${LEVEL}.RightBtn`);
  await waitLabel(page, LEVEL, "a2");
  await touch(page, `${LEVEL}.Clip2.m7`);
  await waitLabel(page, `${LEVEL}.Clip2.m7`, "a2");
  await touch(page, `${LEVEL}.DownBtn`);
  await touch(page, `${LEVEL}.LeftBtn`);
  await waitLabel(page, LEVEL, "a1");
  assert.equal(await flag(page, 1), 1);
  assert.equal(await flag(page, 2), 1);

  // The panel: its cover, then switches 1 and 2 up once each (2 2 1 1 1 1).
  const up = `${LEVEL}.Clip1.m1.m1_1`;
  await touch(page, `${LEVEL}.Clip1.m1`);
  await waitLabel(page, `${LEVEL}.Clip1.m1`, "a2");
  await touch(page, `${up}.clickmc`);
  await waitLabel(page, up, "a2");
  await touch(page, `${up}.c1`);
  await touch(page, `${up}.c2`);
  await waitLabel(page, up, "a4", 5000);
  assert.equal(await flag(page, 3), 1, "the switch panel is solved");
  await page.screenshot({ path: `${SHOTS}/phone-room3-switches.png` });
  await touch(page, `${up}.obj1_0`);
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(1), null, { timeout: 5000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test("phone: a saved room 3 continued, the glow panel pressed in its order by finger", async () => {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
  await context.addInitScript(([key, value]) => {
    if (!window.sessionStorage.getItem("seeded")) {
      window.localStorage.setItem(key, value);
      window.sessionStorage.setItem("seeded", "1");
    }
  }, [STORE, BEFORE_GLOW]);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url);
  await toLevelSelect(page);
  await enterRoom3(page);
  await waitVisible(page, `${LEVEL}.LOADBTN`);
  assert.equal((await query(page, `${LEVEL}.LOADBTN`)).frame, 2, "the saved room is offered");
  await touch(page, `${LEVEL}.LOADBTN`);
  await waitLabel(page, LEVEL, "a4");
  await touch(page, `${LEVEL}.LeftBtn`);
  await waitLabel(page, LEVEL, "a3");
  assert.equal((await query(page, `${LEVEL}.Clip3.FanMc`)).label, "a1", "the fan stands still");

  const up = `${LEVEL}.Clip3.m18.m18_1`;
  await touch(page, `${LEVEL}.Clip3.m18`);
  await waitLabel(page, `${LEVEL}.Clip3.m18`, "a2");
  await touch(page, `${up}.clickmc`);
  await waitLabel(page, up, "a2");
  // Flame, flame, wave, wave, tree; each press glows under the lock for 300 ms.
  for (const b of [1, 1, 2, 2, 3]) {
    await touch(page, `${up}.c${b}`);
    await page.waitForTimeout(450);
  }
  await page.waitForFunction(() => window.Module.state().HIT_ID_ARR[31] === 1, null, { timeout: 5000 });
  // It closes by itself and the fan turns once, then holds the brass lever.
  await waitLabel(page, `${LEVEL}.Clip3.FanMc`, "a3", 8000);
  assert.equal(await flag(page, 32), 1, "the panel closed itself");
  assert.equal(await flag(page, 33), 1, "the fan turned");
  await page.screenshot({ path: `${SHOTS}/phone-room3-fan.png` });
  await touch(page, `${LEVEL}.Clip3.FanMc.obj18_0`);
  await page.waitForFunction(() => window.Module.state().GME_ARRAY.includes(18), null, { timeout: 5000 });
  assert.deepEqual(errors, []);
  await context.close();
});
