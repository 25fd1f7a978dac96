// Prints the browser build's total download and its time from navigation to the first frame.
import { serve, launch, PHONE, waitForGame } from "./harness.mjs";

const site = process.argv[2] || "build/web/site";
const server = await serve(site);
const browser = await launch();
try {
  const runs = [];
  let bytes = 0;
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
    const page = await context.newPage();
    let total = 0;
    page.on("response", async (r) => { try { total += (await r.body()).length; } catch {} });
    await page.goto(server.url);
    await waitForGame(page);
    runs.push(await page.evaluate(() => window.tovFirstFrameMs));
    await page.waitForTimeout(500);
    bytes = total;
    await context.close();
  }
  runs.sort((a, b) => a - b);
  console.log(`download: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB; target under 3 MB)`);
  console.log(`first frame: median ${runs[2].toFixed(0)} ms, best ${runs[0].toFixed(0)} ms over 5 loads (target under 1000 ms)`);
} finally {
  await browser.close();
  server.close();
}
