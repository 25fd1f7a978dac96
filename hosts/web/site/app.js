// SPDX-License-Identifier: MIT
// The page side of the browser build: the canvas the game draws on, pointer/key/visibility/online
// events into the game, Web Audio sounds, the closing screen, keep-awake and the service worker.
"use strict";
(function () {
  const STAGE_W = 800, STAGE_H = 480;
  const canvas = document.getElementById("stage");
  const main = canvas.getContext("2d");
  let ctx = main;
  // Where the context drawn on outside any layer stands on the canvas: the canvas itself, or the
  // base (below).
  let origin = { x: 0, y: 0 };
  const layers = [];  // open layers: { canvas, ctx, x, y, glows, key }
  // The base: what lies under something that keeps changing, kept as one picture over a part of
  // the canvas (the game decides what and where), drawn in place of all it shows.
  const base = { canvas: null, x: 0, y: 0 };
  const pool = [];
  // Finished glowing layers (glows and content, at their alpha) by the game's key for what they
  // show: a layer that shows again as it was is one image drawn, not blurred again. The least
  // recently shown go first past the budget.
  const glowCache = new Map();
  const GLOW_CACHE_PIXELS = 8 << 20;
  let glowCachePixels = 0;
  function keepGlow(key, c) {
    glowCache.set(key, c);
    glowCachePixels += c.width * c.height;
    for (const [k, old] of glowCache) {
      if (glowCachePixels <= GLOW_CACHE_PIXELS || k === key) break;
      glowCache.delete(k);
      glowCachePixels -= old.width * old.height;
    }
  }
  let gradient = null;
  let started = false;
  // The stage's scale: "?scale=fit" or "?scale=stretch" in the address, else the page's own
  // setting (data-scale on <html>), else stretched to the window.
  const SCALE_FIT = (new URLSearchParams(location.search).get("scale") ||
                     document.documentElement.dataset.scale || "stretch") === "fit";

  function rgba(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }
  function takeCanvas(w, h) {
    const c = pool.pop() || document.createElement("canvas");
    c.width = w; c.height = h;
    return c;
  }
  // `image` through the canvas blur filter once, onto a spare canvas of its size: a glow drawn
  // several times over (its strength) blurs only once.
  function blurred(image, blur) {
    const b = takeCanvas(image.width, image.height), bctx = b.getContext("2d");
    bctx.filter = "blur(" + (blur / 2) + "px)";
    bctx.drawImage(image, 0, 0);
    bctx.filter = "none";
    return b;
  }
  function fontFor(size, bold) { return (bold ? "bold " : "") + size + 'px "DejaVu Sans", sans-serif'; }
  // The lines of a text laid out in its box: [line, x, baseline] each (ctx.font already set).
  function layoutText(c, text, x, y, w, h, size, align) {
    const lines = [];
    for (const para of text.split("\n")) {
      let line = "";
      for (const word of para.replace(/\r$/, "").split(" ")) {
        const cand = line === "" ? word : line + " " + word;
        if (line !== "" && c.measureText(cand).width > w) { lines.push(line); line = word; }
        else line = cand;
      }
      lines.push(line);
    }
    const ascent = 0.928 * size, descent = 0.236 * size, lineH = 1.164 * size;
    const block = (lines.length - 1) * lineH + ascent + descent;
    let base = y + (h - block) / 2 + ascent;
    const out = [];
    for (const line of lines) {
      if (line !== "") {
        const lw = c.measureText(line).width;
        out.push([line, align === 0 ? x : align === 1 ? x + (w - lw) / 2 : x + w - lw, base]);
      }
      base += lineH;
    }
    return out;
  }

  // --- the canvas backend the game calls ------------------------------------------------------
  // A frame draws only inside the rectangles the game names (frameRect, then frameBegin clips to
  // them and clears them to the background); everything else keeps its pixels.
  const frameRects = [], clipRects = [];
  const tovCanvas = {
    frameRect(x, y, w, h) { frameRects.push([x, y, w, h]); },
    frameBegin(r, g, b, a) {
      main.save();
      main.setTransform(1, 0, 0, 1, 0, 0);
      main.globalAlpha = 1;
      main.globalCompositeOperation = "source-over";
      main.beginPath();
      for (const [x, y, w, h] of frameRects) main.rect(x, y, w, h);
      main.clip();
      main.fillStyle = rgba(r, g, b, a);
      for (const [x, y, w, h] of frameRects) main.fillRect(x, y, w, h);
      frameRects.length = 0;
    },
    frameEnd() { main.restore(); ctx = main; },
    baseBegin(x, y, w, h, r, g, b, a) {
      if (!base.canvas) base.canvas = document.createElement("canvas");
      const c = base.canvas;
      if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
      ctx = c.getContext("2d");
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = "copy";
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillRect(0, 0, w, h);
      ctx.globalCompositeOperation = "source-over";
      base.x = x; base.y = y;
      origin = { x, y };
    },
    baseEnd() { ctx = main; origin = { x: 0, y: 0 }; },
    // Drops the kept sprites and the base (tests draw afresh to compare; the game's next frame
    // must then draw whole, as tov_redraw(1) does).
    forget() {
      glowCache.clear();
      glowCachePixels = 0;
      base.canvas = null;
    },
    baseDraw() {
      if (!base.canvas) return;
      main.setTransform(1, 0, 0, 1, 0, 0);
      main.globalAlpha = 1;
      main.drawImage(base.canvas, base.x, base.y);
    },
    // Drawing narrowed to the rectangles named since the last clipBegin, until clipEnd.
    clipRect(x, y, w, h) { clipRects.push([x, y, w, h]); },
    clipBegin() {
      main.save();
      main.setTransform(1, 0, 0, 1, 0, 0);
      main.beginPath();
      for (const [x, y, w, h] of clipRects) main.rect(x, y, w, h);
      main.clip();
      clipRects.length = 0;
    },
    clipEnd() { main.restore(); },
    transform(a, b, c, d, e, f) {
      if (layers.length) ctx.setTransform(a, b, c, d, e, f);
      else ctx.setTransform(a, b, c, d, e - origin.x, f - origin.y);
    },
    beginPath() { ctx.beginPath(); },
    rect(x, y, w, h) { ctx.rect(x, y, w, h); },
    roundRect(x, y, w, h, r) {
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    ellipse(x, y, w, h) { ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, Math.PI * 2); },
    moveTo(x, y) { ctx.moveTo(x, y); },
    lineTo(x, y) { ctx.lineTo(x, y); },
    curveTo(a, b, c, d, e, f) { ctx.bezierCurveTo(a, b, c, d, e, f); },
    closePath() { ctx.closePath(); },
    fillSolid(r, g, b, a) { ctx.fillStyle = rgba(r, g, b, a); ctx.fill(); },
    gradientBegin(x0, y0, x1, y1) { gradient = { g: ctx.createLinearGradient(x0, y0, x1, y1), stops: [] }; },
    gradientStop(o, r, g, b, a) { gradient.stops.push([o, r, g, b, a]); },
    fillGradient(alpha) {
      if (!gradient) return;
      for (const s of gradient.stops) gradient.g.addColorStop(s[0], rgba(s[1], s[2], s[3], s[4] * alpha));
      ctx.fillStyle = gradient.g;
      ctx.fill();
      gradient = null;
    },
    stroke(r, g, b, a, width) {
      ctx.strokeStyle = rgba(r, g, b, a);
      ctx.lineWidth = width;
      ctx.lineJoin = "round";
      ctx.stroke();
    },
    // Laid out like the desktop: hard breaks at newlines, soft breaks between words that would
    // overflow the box, the block centred vertically in the box.
    text(text, x, y, w, h, size, bold, align, r, g, b, a) {
      ctx.font = fontFor(size, bold);
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.textBaseline = "alphabetic";
      ctx.textAlign = "left";
      for (const [line, lx, base] of layoutText(ctx, text, x, y, w, h, size, align)) ctx.fillText(line, lx, base);
    },
    // The extent the text's ink may cover, in its own coordinates: [left, top, right, bottom].
    textBounds(text, x, y, w, h, size, bold, align) {
      main.save();
      main.font = fontFor(size, bold);
      let l = x, t = y, r = x + w, b = y + h;
      for (const [line, lx, base] of layoutText(main, text, x, y, w, h, size, align)) {
        const lw = main.measureText(line).width;
        l = Math.min(l, lx - size * 0.25); r = Math.max(r, lx + lw + size * 0.25);
        t = Math.min(t, base - size * 1.1); b = Math.max(b, base + size * 0.4);
      }
      main.restore();
      return [l, t, r, b];
    },
    // Fitted stage: each margin is the stage's nearest edge, picked at a few dozen points and
    // stretched across the margin, smoothly between them. The points are picked, not averaged:
    // a smoothed copy would mix in the still-blank margin beside the edge. Each strip of points
    // has a one-point border of its own colours, so stretching it never blends in the
    // transparent outside of its little canvas.
    margins(x, y, w, h) {
      const W = canvas.width, H = canvas.height, n = 48, inset = 2;
      const strip = (sx, sy, sw, sh, across) => {
        const cw = across ? n : 1, ch = across ? 1 : n;
        const c = takeCanvas(cw + 2, ch + 2), sctx = c.getContext("2d");
        sctx.imageSmoothingEnabled = false;
        sctx.drawImage(canvas, sx, sy, sw, sh, 1, 1, cw, ch);
        sctx.drawImage(c, 1, 1, cw, 1, 1, 0, cw, 1);
        sctx.drawImage(c, 1, ch, cw, 1, 1, ch + 1, cw, 1);
        sctx.drawImage(c, 1, 0, 1, ch + 2, 0, 0, 1, ch + 2);
        sctx.drawImage(c, cw, 0, 1, ch + 2, cw + 1, 0, 1, ch + 2);
        return c;
      };
      main.save();
      main.setTransform(1, 0, 0, 1, 0, 0);
      main.globalAlpha = 1;
      main.globalCompositeOperation = "source-over";
      main.imageSmoothingEnabled = true;
      const parts = [];
      if (x > 0 || x + w < W)
        parts.push([strip(x + inset, y, 1, h, false), 0, 0, x, H],
                   [strip(x + w - 1 - inset, y, 1, h, false), x + w, 0, W - x - w, H]);
      if (y > 0 || y + h < H)
        parts.push([strip(x, y + inset, w, 1, true), x, 0, w, y],
                   [strip(x, y + h - 1 - inset, w, 1, true), x, y + h, w, H - y - h]);
      for (const [c, dx, dy, dw, dh] of parts) {
        if (dw > 0 && dh > 0) main.drawImage(c, 1, 1, c.width - 2, c.height - 2, dx, dy, dw, dh);
        pool.push(c);
      }
      main.restore();
    },
    layerKnown(key) { return glowCache.has(key); },
    // A glowing layer shown before exactly as now: drawn from the cache (true), else false.
    layerCached(key, x, y) {
      const c = glowCache.get(key);
      if (!c || layers.length) return false;
      glowCache.delete(key);
      glowCache.set(key, c);  // the most recently shown
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.drawImage(c, x - origin.x, y - origin.y);
      ctx.restore();
      return true;
    },
    layerBegin(x, y, w, h, key) {
      const c = takeCanvas(Math.max(1, w | 0), Math.max(1, h | 0));
      const lctx = c.getContext("2d");
      layers.push({ canvas: c, ctx: lctx, x: x, y: y, glows: [], parent: ctx, key: key });
      ctx = lctx;
    },
    layerGlow(r, g, b, a, bx, by, strength, quality, inner) {
      layers[layers.length - 1].glows.push({ r, g, b, a, blur: Math.max(bx, by), strength, quality, inner });
    },
    layerEnd(alpha) {
      const L = layers.pop();
      if (!L) return;
      ctx = L.parent;
      const parentOrigin = layers.length ? layers[layers.length - 1] : origin;
      const dx = L.x - parentOrigin.x, dy = L.y - parentOrigin.y;
      let image = L.canvas;
      // Inner glows: the glow colour outside the shape, blurred back in over its edges.
      for (const gl of L.glows) {
        if (!gl.inner) continue;
        const out = takeCanvas(image.width, image.height), octx = out.getContext("2d");
        octx.fillStyle = rgba(gl.r, gl.g, gl.b, 1);
        octx.fillRect(0, 0, out.width, out.height);
        octx.globalCompositeOperation = "destination-out";
        octx.drawImage(image, 0, 0);
        const res = takeCanvas(image.width, image.height), rctx = res.getContext("2d");
        rctx.drawImage(image, 0, 0);
        rctx.globalCompositeOperation = "source-atop";
        rctx.globalAlpha = gl.a;
        const glow = blurred(out, gl.blur);
        for (let i = 0; i < Math.min(4, Math.ceil(gl.strength)); i++) rctx.drawImage(glow, 0, 0);
        pool.push(glow, out);
        if (image !== L.canvas) pool.push(image);
        image = res;
      }
      // A layer the game gave a key is finished on an image of its own, kept for next time.
      const parent = ctx;
      const kept = L.key && L.glows.length && !layers.length
        ? document.createElement("canvas") : null;
      let ox = dx, oy = dy;
      if (kept) {
        kept.width = image.width; kept.height = image.height;
        ctx = kept.getContext("2d");
        ox = oy = 0;
      }
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = alpha;
      // Outer glows: the layer's silhouette in the glow colour, blurred, under the layer. (A
      // shadow cast from an image drawn off the canvas would be culled by a frame's clip.)
      let silhouette = null;
      for (const gl of L.glows) {
        if (gl.inner) continue;
        if (!silhouette) silhouette = takeCanvas(image.width, image.height);
        const sctx = silhouette.getContext("2d");
        sctx.globalCompositeOperation = "copy";
        sctx.drawImage(image, 0, 0);
        sctx.globalCompositeOperation = "source-in";
        sctx.fillStyle = rgba(gl.r, gl.g, gl.b, 1);
        sctx.fillRect(0, 0, silhouette.width, silhouette.height);
        sctx.globalCompositeOperation = "source-over";
        const glow = blurred(silhouette, gl.blur);
        ctx.globalAlpha = alpha * gl.a;
        for (let i = 0; i < Math.min(4, Math.ceil(gl.strength)); i++) ctx.drawImage(glow, ox, oy);
        pool.push(glow);
        ctx.globalAlpha = alpha;
      }
      if (silhouette) pool.push(silhouette);
      ctx.drawImage(image, ox, oy);
      ctx.restore();
      if (kept) {
        ctx = parent;
        keepGlow(L.key, kept);
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.drawImage(kept, dx, dy);
        ctx.restore();
      }
      pool.push(L.canvas);
      if (image !== L.canvas) pool.push(image);
    },
  };

  // --- sound: the game's own synthesised samples, started at the first touch as browsers require -
  let audio = null;
  const playing = new Set();
  const clips = {};  // name -> { samples, rate, buffer (made once audio runs) }
  let loopName = "", loopSource = null;
  function buffer(name) {
    const c = clips[name];
    if (!c.buffer) {
      c.buffer = audio.createBuffer(1, Math.max(1, c.samples.length), c.rate);
      c.buffer.getChannelData(0).set(c.samples);
    }
    return c.buffer;
  }
  function start(name, loop) {
    const src = audio.createBufferSource();
    src.buffer = buffer(name);
    src.loop = loop;
    src.connect(audio.destination);
    src.start();
    playing.add(src);
    src.onended = () => playing.delete(src);
    return src;
  }
  const tovSound = {
    add(name, samples, rate) { clips[name] = { samples, rate, buffer: null }; },
    has(name) { return Object.prototype.hasOwnProperty.call(clips, name); },
    play(name) {
      if (!audio || !tovSound.has(name)) return;
      try { start(name, false); } catch (e) {}
    },
    // One loop at a time; asked for before the first touch, it starts with the audio.
    loop(name) {
      if (!tovSound.has(name)) return;
      tovSound.stopLoop();
      loopName = name;
      if (audio) try { loopSource = start(name, true); } catch (e) {}
    },
    stopLoop() {
      loopName = "";
      if (loopSource) { try { loopSource.stop(); } catch (e) {} playing.delete(loopSource); }
      loopSource = null;
    },
    stopAll() {
      loopName = ""; loopSource = null;
      for (const o of playing) { try { o.stop(); } catch (e) {} }
      playing.clear();
    },
  };
  function unlockAudio() {
    try {
      const fresh = !audio;
      if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === "suspended") audio.resume();
      if (fresh && loopName) tovSound.loop(loopName);
    } catch (e) { audio = null; }
  }

  // --- app: quit screen, keep-awake, first frame -------------------------------------------------
  let wakeLock = null, wantAwake = false;
  async function requestWake() {
    if (!wantAwake || !("wakeLock" in navigator) || document.hidden) return;
    try { wakeLock = await navigator.wakeLock.request("screen"); } catch (e) { wakeLock = null; }
  }
  // The closing screen answers only a touch that starts on it: the tap that closed the game
  // still sends its click after the screen is up, and that click must not start a new game.
  let closedAt = Infinity, freshTouch = false;
  const tovApp = {
    quit() {
      tovSound.stopAll();
      message("Thanks for playing", "Play again", () => location.reload());
    },
    keepAwake(on) { wantAwake = on; if (on) requestWake(); else if (wakeLock) { wakeLock.release(); wakeLock = null; } },
    firstFrame() {
      window.tovFirstFrameMs = performance.now();
      const loading = document.getElementById("loading");
      if (loading) loading.remove();
    },
    drawn() {},  // after every frame drawn (measurements hook it)
    // What the game tells a screen reader; what one event or tick tells is said as one.
    announce(text) {
      if (this.saying) { this.saying += " " + text; return; }
      this.saying = text;
      queueMicrotask(() => {
        document.getElementById("say").textContent = this.saying;
        this.saying = "";
      });
    },
    // A line the player must see (a save the browser refused): over the game's top edge for
    // eight seconds, or until tapped.
    notice(text) {
      let box = document.getElementById("notice");
      if (!box) {
        box = document.createElement("div");
        box.id = "notice";
        box.setAttribute("role", "alert");
        box.style.cssText = "position:fixed;left:50%;top:8px;transform:translateX(-50%);z-index:4;" +
          "max-width:90vw;padding:10px 18px;border-radius:8px;background:#222;color:#fff;" +
          "font:18px 'DejaVu Sans',sans-serif;box-shadow:0 2px 8px rgba(0,0,0,.4)";
        box.addEventListener("pointerdown", () => { box.style.display = "none"; });
        document.body.appendChild(box);
      }
      box.textContent = text;
      box.style.display = "block";
      clearTimeout(box.hideTimer);
      box.hideTimer = setTimeout(() => { box.style.display = "none"; }, 8000);
    },
    pixelWidth() { return canvas.width; },
    pixelHeight() { return canvas.height; },
    scaleFit() { return SCALE_FIT; },
  };
  const again = document.getElementById("again");
  let againAction = null;
  again.addEventListener("pointerdown", (e) => { if (e.timeStamp > closedAt) freshTouch = true; });
  again.addEventListener("click", (e) => {
    // detail 0: the keyboard pressed the button, which no tap can have done.
    if ((freshTouch || e.detail === 0) && againAction) againAction();
  });
  // The closing screen over everything, the game and its loading indicator hidden; or the game
  // shown again.
  function covered(on) {
    const loading = document.getElementById("loading");
    if (loading) loading.style.display = on ? "none" : "flex";
    document.getElementById("closed").style.display = on ? "flex" : "none";
    canvas.style.display = on ? "none" : "block";
  }
  // The closing screen with its text and its button's action.
  function message(text, button, action) {
    document.getElementById("closedText").textContent = text;
    again.textContent = button;
    againAction = action;
    closedAt = performance.now();
    freshTouch = false;
    covered(true);
  }

  // --- canvas size: its place on the page (the safe area) at the device's pixel ratio ----------
  // A touch screen held upright shows the turn screen instead, and the game is paused as when
  // the page is hidden; turned sideways again, it goes on.
  const turn = document.getElementById("turn");
  const coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : { matches: false };
  let upright = false, shown = true;
  function fit() {
    upright = coarse.matches && window.innerHeight > window.innerWidth;
    turn.style.display = upright ? "flex" : "none";
    const dpr = window.devicePixelRatio || 1, box = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(box.width * dpr)), h = Math.max(1, Math.round(box.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w; canvas.height = h;
      if (started) Module._tov_resize(w, h);
    }
    showing();
  }
  // Tells the game whether it can be seen: the page visible and not held upright.
  function showing() {
    const now = !document.hidden && !upright;
    if (!started || now === shown) return;
    shown = now;
    Module._tov_visibility(now ? 1 : 0);
    // A browser may drop a hidden page's canvas pixels: the first frame back is drawn whole.
    if (now) Module._tov_redraw(1);
  }
  // A lost context may take the offscreen pictures with it: the sprites and the base go too.
  canvas.addEventListener("contextrestored", () => {
    if (started) { tovCanvas.forget(); Module._tov_redraw(1); }
  });
  fit();
  window.addEventListener("resize", fit);

  // --- input ----------------------------------------------------------------------------------
  // Laid out as the game draws it (render/draw.cpp, stage_rect).
  function stagePoint(e) {
    const r = canvas.getBoundingClientRect();
    let sx = r.width / STAGE_W, sy = r.height / STAGE_H, ox = 0, oy = 0;
    if (SCALE_FIT) {
      sx = sy = Math.min(sx, sy);
      ox = (r.width - STAGE_W * sx) / 2;
      oy = (r.height - STAGE_H * sy) / 2;
    }
    return [(e.clientX - r.left - ox) / sx, (e.clientY - r.top - oy) / sy];
  }
  let finger = null;  // the one pointer that acts as the finger
  canvas.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    unlockAudio();
    if (!started || finger !== null) return;
    finger = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    const [x, y] = stagePoint(e);
    Module._tov_pointer(0, x, y);
  });
  canvas.addEventListener("pointermove", (e) => {
    if (!started || (finger !== null && e.pointerId !== finger)) return;
    e.preventDefault();
    const [x, y] = stagePoint(e);
    Module._tov_pointer(1, x, y);
  });
  function lift(e) {
    if (!started || e.pointerId !== finger) return;
    e.preventDefault();
    finger = null;
    const [x, y] = stagePoint(e);
    Module._tov_pointer(2, x, y);
  }
  canvas.addEventListener("pointerup", lift);
  canvas.addEventListener("pointercancel", lift);
  for (const ev of ["contextmenu", "gesturestart", "dblclick", "selectstart"])
    canvas.addEventListener(ev, (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });

  window.addEventListener("keydown", (e) => {
    if (!started) return;
    if (playKey(e)) return;
    if (e.key === "Escape") { e.preventDefault(); Module._tov_key(0); }
  });
  // The browser's back button or gesture is the game's back key: a history entry catches it.
  history.pushState({ tovermill: true }, "");
  window.addEventListener("popstate", () => {
    if (!started) return;
    Module._tov_key(0);
    if (document.getElementById("closed").style.display !== "flex") history.pushState({ tovermill: true }, "");
  });
  document.addEventListener("visibilitychange", () => {
    showing();
    if (!document.hidden) requestWake();
  });
  window.addEventListener("online", () => started && Module._tov_network(1));
  window.addEventListener("offline", () => started && Module._tov_network(0));

  // --- start: the module, the fonts and the data load together; the game starts once the fonts
  // are there (so the first frame has its text), or after 1.5 s without them -----------------------
  const fonts = document.fonts ? Promise.all([document.fonts.load('16px "DejaVu Sans"'),
    document.fonts.load('bold 16px "DejaVu Sans"')]).catch(() => null) : Promise.resolve();
  const fontsOrTimeout = Promise.race([fonts, new Promise((r) => setTimeout(r, 1500))]);
  window.Module = {
    tovCanvas, tovSound, tovApp,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [() => {
      window.addRunDependency("fonts");
      fontsOrTimeout.then(() => window.removeRunDependency("fonts"));
    }],
    onRuntimeInitialized() {  // once main has run
      if (lockLost) { Module._tov_hand_over(); return; }
      started = true;
      setTimeout(showing, 0);
    },
    query(path) { return JSON.parse(Module.ccall("tov_query", "string", ["string"], [path])); },
    state() { return JSON.parse(Module.ccall("tov_state", "string", [], [])); },
  };
  function load() {
    const s = document.createElement("script");
    s.src = "tovermill.js";
    document.body.appendChild(s);
  }

  // --- one page at a time -------------------------------------------------------------------
  // Two pages of the game would each save their own copy of a room, the later undoing what was
  // played in the other: a page plays only while it holds the game's lock. A second page offers
  // "Play here", which takes the lock over; the first saves its room, stops and says so.
  const LOCK = "tovermill-exit", TAKE = "tovermill-exit:take-over";
  const channel = "BroadcastChannel" in window ? new BroadcastChannel(LOCK) : null;
  let lockLost = false;
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  function hold(steal) {
    return new Promise((granted) => {
      navigator.locks.request(LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        granted(!!lock);
        return lock ? new Promise(() => {}) : undefined;  // held for the page's life
      }).catch(handOver);  // another page took it over
    });
  }
  function handOver() {
    lockLost = true;
    if (started) {
      started = false;
      Module._tov_hand_over();  // saves the room and stops the game for good
    }
    message("The game went on in another tab", "Play here", () => {
      try { sessionStorage.setItem(TAKE, "1"); } catch (e) {}  // the next load takes the game back
      location.reload();
    });
    if (channel) channel.postMessage("released");
  }
  async function takeOver() {
    const released = channel ? new Promise((r) => {
      channel.onmessage = (e) => { if (e.data === "released") r(); };
    }) : null;
    await hold(true);
    await Promise.race([released, sleep(1500)].filter(Boolean));  // the other page has saved
    covered(false);
    fit();
    load();
  }
  async function begin() {
    let take = false;
    try { take = sessionStorage.getItem(TAKE) === "1"; sessionStorage.removeItem(TAKE); } catch (e) {}
    if (!navigator.locks || !navigator.locks.request) return load();
    if (take) return takeOver();
    // A reloaded page's old self may hold the lock a moment longer.
    if (await hold(false) || (await sleep(400), await hold(false))) return load();
    message("The game is open in another tab", "Play here", takeOver);
  }
  begin();
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => null);
})();

// Play by keys, as on the desktop: Tab and Shift+Tab move the game's focus ring, Enter taps what
// it marks, Left and Right turn the walls, Down steps back, Escape puts a carried item down (and
// is the back key otherwise), M turns the sound on or off, Space held outlines what can be tapped.
// The game names the focus in the live region.
function playKey(e) {
  if (e.ctrlKey || e.metaKey || e.altKey || e.repeat && e.key !== "Tab" && e.key !== " ") return false;
  const keys = { Tab: e.shiftKey ? 1 : 0, Enter: 2, ArrowLeft: 3, ArrowRight: 4, ArrowDown: 5,
    Escape: 6, m: 7, M: 7, " ": 8 };
  const action = keys[e.key];
  if (action === undefined) return false;
  const took = Module._tov_play_key(action) === 1;
  if (action === 6 && !took) return false;  // nothing carried: the back key
  e.preventDefault();  // Tab stays in the game, the arrows do not scroll
  return true;
}
window.addEventListener("keyup", (e) => {
  if (e.key === " " && window.Module && Module._tov_play_key) Module._tov_play_key(9);
});
