// Shared pieces of the browser tests: a small static server for the built site, the system's
// Chromium driven by playwright-core, and helpers that find clips on the stage and touch them.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".ttf": "font/ttf", ".png": "image/png" };

export async function serve(dir) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(root, path));
      if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      res.writeHead(200, { "content-type": TYPES[extname(file)] || "application/octet-stream",
        "cache-control": "no-store" });
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("which", [name]).toString().trim(); } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

export const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
  deviceScaleFactor: 2 };
export const DESKTOP = { viewport: { width: 1280, height: 768 }, hasTouch: false, isMobile: false };

export async function waitForGame(page) {
  await page.waitForFunction(() => window.tovFirstFrameMs !== undefined, null, { timeout: 20000 });
}

export async function query(page, path) {
  return page.evaluate((p) => window.Module.query(p), path);
}

// Waits until a clip stands on a label (game time runs at real speed in the browser).
export async function waitLabel(page, path, label, timeout = 15000) {
  await page.waitForFunction(([p, l]) => {
    const q = window.Module.query(p);
    return q && q.label === l;
  }, [path, label], { timeout });
}

export async function waitVisible(page, path, timeout = 15000) {
  await page.waitForFunction((p) => { const q = window.Module.query(p); return q && q.visible; }, path, { timeout });
}

// Stage point (800 x 480) of a clip's centre, in CSS pixels of the page.
export async function centreOf(page, path) {
  const q = await query(page, path);
  if (!q || q.x === undefined) throw new Error(`no clip at ${path}`);
  const vp = page.viewportSize();
  return { x: (q.x + q.w / 2) / 800 * vp.width, y: (q.y + q.h / 2) / 480 * vp.height };
}

export async function touch(page, path) {
  const p = await centreOf(page, path);
  await page.touchscreen.tap(p.x, p.y);
}

export async function click(page, path) {
  const p = await centreOf(page, path);
  await page.mouse.click(p.x, p.y);
}

// A finger drag through the page's own touch events (CDP), in small steps.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(300);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Colour of a canvas pixel at a stage point: [r, g, b].
export async function pixel(page, sx, sy) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById("stage");
    const px = Math.floor(x / 800 * c.width), py = Math.floor(y / 480 * c.height);
    const d = c.getContext("2d").getImageData(px, py, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [sx, sy]);
}
