// The page side of the browser build: the canvas the game draws on, pointer/key/visibility/online
// events into the game, Web Audio sounds, the closing screen, keep-awake and the service worker.
"use strict";
(function () {
  const STAGE_W = 800, STAGE_H = 480;
  const canvas = document.getElementById("stage");
  const main = canvas.getContext("2d");
  let ctx = main;
  const layers = [];  // open layers: { canvas, ctx, x, y, glows }
  const pool = [];
  let gradient = null;
  let started = false;

  function rgba(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }
  function takeCanvas(w, h) {
    const c = pool.pop() || document.createElement("canvas");
    c.width = w; c.height = h;
    return c;
  }
  function fontFor(size, bold) { return (bold ? "bold " : "") + size + 'px "DejaVu Sans", sans-serif'; }

  // --- the canvas backend the game calls ------------------------------------------------------
  const tovCanvas = {
    clear(r, g, b, a) {
      main.setTransform(1, 0, 0, 1, 0, 0);
      main.globalAlpha = 1;
      main.globalCompositeOperation = "source-over";
      main.fillStyle = rgba(r, g, b, a);
      main.fillRect(0, 0, canvas.width, canvas.height);
    },
    transform(a, b, c, d, e, f) { ctx.setTransform(a, b, c, d, e, f); },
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
      const lines = [];
      for (const para of text.split("\n")) {
        let line = "";
        for (const word of para.replace(/\r$/, "").split(" ")) {
          const cand = line === "" ? word : line + " " + word;
          if (line !== "" && ctx.measureText(cand).width > w) { lines.push(line); line = word; }
          else line = cand;
        }
        lines.push(line);
      }
      const ascent = 0.928 * size, descent = 0.236 * size, lineH = 1.164 * size;
      const block = (lines.length - 1) * lineH + ascent + descent;
      let base = y + (h - block) / 2 + ascent;
      for (const line of lines) {
        if (line !== "") {
          const lw = ctx.measureText(line).width;
          const lx = align === 0 ? x : align === 1 ? x + (w - lw) / 2 : x + w - lw;
          ctx.fillText(line, lx, base);
        }
        base += lineH;
      }
    },
    layerBegin(x, y, w, h) {
      const c = takeCanvas(Math.max(1, w | 0), Math.max(1, h | 0));
      const lctx = c.getContext("2d");
      layers.push({ canvas: c, ctx: lctx, x: x, y: y, glows: [], parent: ctx });
      ctx = lctx;
    },
    layerGlow(r, g, b, a, bx, by, strength, quality, inner) {
      layers[layers.length - 1].glows.push({ r, g, b, a, blur: Math.max(bx, by), strength, quality, inner });
    },
    layerEnd(alpha) {
      const L = layers.pop();
      if (!L) return;
      ctx = L.parent;
      const parentOrigin = layers.length ? layers[layers.length - 1] : { x: 0, y: 0 };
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
        rctx.filter = "blur(" + (gl.blur / 2) + "px)";
        rctx.globalAlpha = gl.a;
        for (let i = 0; i < Math.min(4, Math.ceil(gl.strength)); i++) rctx.drawImage(out, 0, 0);
        pool.push(out);
        if (image !== L.canvas) pool.push(image);
        image = res;
      }
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = alpha;
      // Outer glows: the layer's shadow only (the image itself drawn far off the canvas).
      for (const gl of L.glows) {
        if (gl.inner) continue;
        const off = 100000;
        ctx.shadowColor = rgba(gl.r, gl.g, gl.b, gl.a);
        ctx.shadowBlur = gl.blur;
        ctx.shadowOffsetX = off;
        for (let i = 0; i < Math.min(4, Math.ceil(gl.strength)); i++) ctx.drawImage(image, dx - off, dy);
        ctx.shadowColor = "transparent";
        ctx.shadowOffsetX = 0;
      }
      ctx.drawImage(image, dx, dy);
      ctx.restore();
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
  const tovApp = {
    quit() {
      tovSound.stopAll();
      document.getElementById("closed").style.display = "flex";
      canvas.style.display = "none";
    },
    keepAwake(on) { wantAwake = on; if (on) requestWake(); else if (wakeLock) { wakeLock.release(); wakeLock = null; } },
    firstFrame() { window.tovFirstFrameMs = performance.now(); },
    pixelWidth() { return canvas.width; },
    pixelHeight() { return canvas.height; },
  };
  document.getElementById("again").addEventListener("click", () => location.reload());

  // --- canvas size: the whole window at the device's pixel ratio ------------------------------
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(window.innerWidth * dpr)), h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w; canvas.height = h;
      if (started) Module._tov_resize(w, h);
    }
  }
  fit();
  window.addEventListener("resize", fit);

  // --- input ----------------------------------------------------------------------------------
  function stagePoint(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) / r.width * STAGE_W, (e.clientY - r.top) / r.height * STAGE_H];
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
    if (!started) return;
    Module._tov_visibility(document.hidden ? 0 : 1);
    if (!document.hidden) requestWake();
  });
  window.addEventListener("online", () => started && Module._tov_network(1));
  window.addEventListener("offline", () => started && Module._tov_network(0));

  // --- start: fonts first (so the first frame has its text), then the game ------------------------
  window.Module = {
    tovCanvas, tovSound, tovApp,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    onRuntimeInitialized() { started = true; },
    query(path) { return JSON.parse(Module.ccall("tov_query", "string", ["string"], [path])); },
    state() { return JSON.parse(Module.ccall("tov_state", "string", [], [])); },
  };
  const fonts = document.fonts ? Promise.all([document.fonts.load('16px "DejaVu Sans"'),
    document.fonts.load('bold 16px "DejaVu Sans"')]).catch(() => null) : Promise.resolve();
  Promise.race([fonts, new Promise((r) => setTimeout(r, 1500))]).then(() => {
    const s = document.createElement("script");
    s.src = "tovermill.js";
    document.body.appendChild(s);
  });
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => null);
})();
