// Plays the browser build in headless Chromium, as a child on a phone would:
//   node browser-test.cjs WWW [SHOTS]
// WWW is the folder `make web` writes; SHOTS (optional) gets screenshots at a phone's and
// other screens' shapes. Prints one line per check and "N passed, N failed"; exits 1 on a
// failure, and when there is no browser build to test.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const www = path.resolve(process.argv[2] || "");
const shots = process.argv[3] ? path.resolve(process.argv[3]) : "";
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
if (!process.argv[2] || !fs.existsSync(path.join(www, "plimbo.wasm"))) {
  console.log(`FAIL no browser build in ${www}: run make web first`);
  process.exit(1);
}

let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}

// The page served as `make web-serve` serves it (web/serve.py), on a free port; its first
// line says which.
function serve(dir, port = 0, options = []) {
  return new Promise((resolve, reject) => {
    const server = spawn("/usr/bin/python3", ["-u", path.join(__dirname, "../serve.py"), "--port", String(port), "--directory", dir, ...options],
                         { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on("exit", (code) => reject(new Error(`the web server ended (${code}): ${out}`)));
  });
}

// Colours in a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them), in the columns
// from the share `from` of its width to the share `to`.
function distinctColours(png, from = 0, to = 1) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString("ascii", pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : data[9] === 2 ? 3 : 0;
      if (data[8] !== 8 || !channels) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, img = Buffer.alloc(stride * height), colours = new Set();
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? img[y * stride + x - channels] : 0;
      const b = y > 0 ? img[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? img[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      img[y * stride + x] = v & 255;
    }
    for (let x = Math.floor(from * width); x < Math.min(width, Math.ceil(to * width)); x += 3) {
      const i = y * stride + x * channels;
      colours.add((img[i] << 16) | (img[i + 1] << 8) | img[i + 2]);
    }
  }
  return colours.size;
}

async function main() {
  const { server, url } = await serve(www);
  const stop = () => { try { server.kill(); } catch (e) {} };
  process.on("exit", stop);
  process.on("SIGINT", () => { stop(); process.exit(130); });
  process.on("SIGTERM", () => { stop(); process.exit(143); });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "plimbo-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    // As a phone's browser does: no sound before the page is touched.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
  try {
    await run(browser, url);
    await offline(browser);
    await plainHost(browser);
  } finally {
    await browser.close();
    stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// One open page of the game, with everything it said.
async function open(browser, url, width, height, scale = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const log = [], errors = [];
  page.on("console", (m) => { (m.type() === "error" ? errors : log).push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));
  page.on("response", (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
  // Downloads the page offers are kept here instead of going to the disk: the link's file
  // name, the blob behind its URL (type, size, first bytes) and whether the URL was let go.
  await page.evaluateOnNewDocument(() => {
    const blobs = new Map(), create = URL.createObjectURL, revoke = URL.revokeObjectURL;
    window.plimboDownloads = [];
    URL.createObjectURL = (b) => { const u = create.call(URL, b); blobs.set(u, b); return u; };
    URL.revokeObjectURL = (u) => {
      for (const d of window.plimboDownloads) if (d.url === u) d.revoked = true;
      revoke.call(URL, u);
    };
    HTMLAnchorElement.prototype.click = function () {
      const blob = blobs.get(this.href), d = { name: this.download, url: this.href, revoked: false };
      d.type = blob ? blob.type : "";
      d.size = blob ? blob.size : -1;
      window.plimboDownloads.push(d);
      if (blob) blob.slice(0, 8).arrayBuffer().then((b) => { d.head = Array.from(new Uint8Array(b)); });
    };
  });
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.plimboFrames >= 2, { timeout: 60000 });
  return { page, log, errors, loadMs: Date.now() - t0 };
}

const scene = (p) => p.evaluate(() => Module.ccall("plimbo_scene", "string", [], []));

// The game's threads: what it said of them at its start, and how they were used since
// (threads started, pieces of work given to them, of those the pieces the page's thread asked
// for while none was free, and those it took back to do itself, none having come; pieces run
// on another that asked because none was free), with the runtime's workers: those of the
// first frame's bursts made before the game started, the rest after its first frame. (Its
// threads start at its first work beside, or once their workers are up: given up to 10 s.)
async function threads(p, log) {
  const said = log.find((l) => /threads: \d+ to make pictures/.test(l)) || "";
  const m = /threads: (\d+) to make pictures beside the page's own, (\d+) in all/.exec(said) || [];
  const all = Number(m[2] || 0);
  try {
    await p.waitForFunction((n) => Number(Module.ccall("plimbo_threads", "string", [], []).split(",")[0]) >= n, { timeout: 10000 }, all);
  } catch (e) {}
  const [started, onThreads, waited, takenBack, onTheAsker] = (await p.evaluate(() => Module.ccall("plimbo_threads", "string", [], []))).split(",").map(Number);
  const workers = await p.evaluate(() => typeof PThread === "object" ? PThread.unusedWorkers.length + PThread.runningWorkers.length : -1);
  const pool = await p.evaluate(() => Module.plimboThreads.pool + Module.plimboThreads.later);
  const early = await p.evaluate(() => Module.plimboThreads.pool);
  const isolated = await p.evaluate(() => window.crossOriginIsolated === true && typeof SharedArrayBuffer === "function");
  return { said, helpers: Number(m[1] || 0), total: Number(m[2] || 0), started, onThreads, waited, takenBack, onTheAsker, workers, pool, early, isolated };
}
// Every thread the game started is on one of the runtime's workers, and its work ran on them;
// fewer of them were made before the game began than it runs in all (each holds the start up).
// After the start there are enough: the page's thread never waits in line for one.
function checkThreads(t, where, allUp) {
  check(t.isolated, `the page is cross-origin isolated ${where}`);
  check(t.helpers >= 1 && t.total > t.helpers, `the game makes pictures on more than one thread ${where}`, t.said || "no line about its threads");
  check(t.started === t.total && t.workers === t.total && t.pool === t.total && t.early < t.total && t.onThreads > t.takenBack,
        `its work ran on the threads of the workers made at its start and after its first frame ${where}`, JSON.stringify(t));
  // (Work taken back is work joined before a free thread got to it: the helpers of a burst
  // whose asker did every piece itself, say.)
  if (allUp) check(t.waited === allUp.waited, `with all its threads up, none short ${where}`, JSON.stringify({ then: allUp, now: t }));
}
async function waitScene(p, name, ms = 15000) {
  try {
    await p.waitForFunction((n) => Module.ccall("plimbo_scene", "string", [], []) === n, { timeout: ms }, name);
    return true;
  } catch (e) { return false; }
}
// Where an object of the active scene is, in page pixels (null when missing or hidden).
async function where(p, objectPath) {
  return p.evaluate((o) => {
    const at = Module.ccall("plimbo_where", "string", ["string"], [o]);
    if (!at) return null;
    const [x, y] = at.split(",").map(Number), c = Module.canvas, r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
  }, objectPath);
}
// The grown-ups' gate, answered as a grown-up does: the number it writes in words, typed on
// its pad, then OK.
async function passGate(p, why) {
  await settle(p, 300);
  const words = await p.evaluate(() => Module.ccall("plimbo_text", "string", ["string"], ["ParentalGate/Panel/Words"]));
  const units = { one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9 };
  const tens = { twenty: 20, thirty: 30, forty: 40, fifty: 50, sixty: 60, seventy: 70, eighty: 80, ninety: 90 };
  const [t, u] = words.split("-");
  const n = (tens[t] || 0) + (u === undefined ? 0 : units[u] || 100);
  if (!check(n >= 20 && n <= 99, `the grown-ups' gate asks a number in words before ${why}`, words)) return false;
  for (const key of [...String(n), "OK"]) {
    const at = await where(p, "ParentalGate/Panel/Key" + key);
    if (!check(at !== null, `the gate's key ${key} is on screen`)) return false;
    await p.touchscreen.tap(at.x, at.y);
    await settle(p, 100);
  }
  return true;
}
const frameMs = (p) => p.evaluate(() => {
  const t = Module.plimboFrameMs.slice().sort((a, b) => a - b);
  return { median: t[t.length >> 1], p95: t[Math.floor(t.length * 0.95)], frames: t.length };
});
const settle = (p, ms) => new Promise((r) => setTimeout(r, ms));

async function shoot(page, name) {
  if (!shots) return null;
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

async function run(browser, url) {
  // A phone held upright.
  const phone = await open(browser, url, 412, 915, 2.625);
  const p = phone.page;
  const first = await p.evaluate(() => Module.plimboFirstFrameAt);
  console.log(`first frame drawn ${first.toFixed(0)} ms after the page was asked for`);
  check(await scene(p) === "Main_Page", "the game starts on the main menu", await scene(p));
  check(phone.log.some((l) => l.includes('scene "Main_Page" loaded')), "the game's log reaches the console");
  const threadsUp = await threads(p, phone.log);
  checkThreads(threadsUp, "at its start");
  const loading = await p.evaluate(() => getComputedStyle(document.getElementById("loading")).opacity);
  await settle(p, 1200);
  const png = await p.screenshot({ type: "png" });
  const colours = distinctColours(png);
  check(colours > 50, "the first scene is drawn, not a blank canvas", `${colours} colours`);
  check(loading !== "1" || (await p.evaluate(() => document.getElementById("loading").style.display)) === "none",
        "the loading picture goes once the game draws");
  await shoot(p, "phone-412x915-menu.png");
  check((await p.evaluate(() => document.documentElement.scrollHeight)) <= 915 &&
        (await p.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return r.width === 412 && r.height === 915; })),
        "the game fills a phone's screen in portrait");
  // A dense phone's screen is drawn at two pixels to a CSS pixel, and the game draws into all
  // of them.
  const backing = await p.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(backing[0] === 824 && backing[1] === 1830, "a phone at 2.625 pixels to a CSS pixel is drawn at 2", backing.join("x"));
  const game = await p.evaluate(() => Module.ccall("plimbo_screen", "string", [], []));
  check(game === backing.join("x"), "the game draws at the canvas's size", game);

  // The host sends each file compressed, and what arrives is the whole file.
  for (const f of ["plimbo.wasm", "plimbo.data", "plimbo.js", "index.html"]) {
    const got = await p.evaluate(async (name) => {
      const r = await fetch(name, { cache: "no-store" });
      return { encoding: r.headers.get("content-encoding"), bytes: (await r.arrayBuffer()).byteLength };
    }, f);
    const raw = fs.statSync(path.join(www, f)).size;
    check(got.encoding === "br" && got.bytes === raw, `${f} comes compressed and whole`, `${got.encoding}, ${got.bytes} of ${raw} bytes`);
  }

  // The page can be installed: its manifest is read without errors and its icons load.
  const cdp = await p.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  check(manifest.errors.length === 0 && !!manifest.data, "the web app manifest is read without errors",
        manifest.errors.map((e) => e.message).join("; "));
  const app = JSON.parse(manifest.data || "{}");
  check(app.name && app.short_name && app.display === "fullscreen" && app.orientation === "portrait" &&
        /^#[0-9a-f]{6}$/i.test(app.theme_color || "") && /^#[0-9a-f]{6}$/i.test(app.background_color || ""),
        "the manifest names the game, full screen, upright, with its colours", JSON.stringify({ ...app, icons: undefined }));
  for (const icon of app.icons || []) {
    const got = await p.evaluate(async (src) => {
      const r = await fetch(src);
      const b = new Uint8Array(await r.arrayBuffer());
      const v = new DataView(b.buffer);
      return { status: r.status, type: r.headers.get("content-type"), png: b.length > 24 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47,
               w: b.length > 24 ? v.getUint32(16) : 0, h: b.length > 24 ? v.getUint32(20) : 0, svg: /<svg/.test(new TextDecoder().decode(b.slice(0, 400))) };
    }, icon.src);
    const ok = got.status === 200 && got.type === icon.type &&
      (icon.sizes === "any" ? got.svg : got.png && `${got.w}x${got.h}` === icon.sizes);
    check(ok, `the icon ${icon.src} loads as ${icon.type} ${icon.sizes}`, JSON.stringify(got));
  }
  check((app.icons || []).some((i) => i.type === "image/png" && parseInt(i.sizes, 10) >= 512), "a large icon for a home screen");

  // A tap on Play (a finger), then a product (a mouse), as on a phone and a computer.
  // Browsers let a page sound only after a touch, and the page holds the sound until then
  // itself (headless Chromium would let it at once): the game's sound output resumes at the
  // first one.
  const sound = () => p.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  const heard = () => p.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.currentTime : -1);
  // Until then the sound output waits, not a sample played (the music's first note comes
  // with the first touch).
  check(await sound() === "suspended" && await heard() === 0, "no sound before the first touch", `${await sound()}, ${await heard()} s played`);
  const music = await p.evaluate(() => Module.ccall("plimbo_played", "number", ["string"], ["music_loop"]));
  check(music >= 1, "the music is under way in the game, to be heard from the first touch", `started ${music} times`);
  // The page shows no adverts: a first start asks nothing about them, Play is there at once.
  check(await where(p, "Canvas/PrivacyMenu/Panel/Agree") === null, "the page asks nothing about adverts");
  const play = await where(p, "Canvas/Play");
  if (check(play !== null, "Play is on screen")) {
    const tapped = Date.now();
    await p.touchscreen.tap(play.x, play.y);
    check(await waitScene(p, "Selction"), 'a tap on Play reaches "Selction"', await scene(p));
    // Play's delayed call keeps its second in the browser's frames.
    const took = Date.now() - tapped;
    check(took >= 950, "the selection comes a second after the tap, not sooner", `${took} ms`);
    check(await sound() === "running" && await heard() > 0, "the sound plays after the first touch", `${await sound()}, ${await heard()} s played`);
    check(!phone.log.some((l) => l.includes("no sound device")), "the game has its sound output");
  }
  const menuCost = await frameMs(p);
  await settle(p, 800);
  await shoot(p, "phone-412x915-selection.png");
  // The soft-serve cone leads on to its base choice (where an advert may come first).
  const cone = await where(p, "Canvas/Product1");
  if (check(cone !== null, "the soft-serve cone is on the product shelf")) {
    await p.mouse.click(cone.x, cone.y);
    check(await waitScene(p, "Cone_Selection"), "the cone leads to its base choice", await scene(p));
  }
  await settle(p, 2500);
  const stationCost = await frameMs(p);
  await shoot(p, "phone-412x915-base-choice.png");
  console.log(`frame cost in the browser (ms, median / 95th percentile of the last ${stationCost.frames} frames): ` +
              `main menu and selection ${menuCost.median.toFixed(2)} / ${menuCost.p95.toFixed(2)}, ` +
              `base choice ${stationCost.median.toFixed(2)} / ${stationCost.p95.toFixed(2)}`);

  // A photo is offered as a PNG download, numbered per page.
  const photo = "Browser test photo";
  const asked = await p.evaluate((n) => Module.ccall("plimbo_test_save_photo", "number", ["string"], [n]), photo);
  let downloads = [];
  if (check(asked === 1, "the page can ask for a photo")) {
    try {
      await p.waitForFunction(() => window.plimboDownloads.length >= 1 && window.plimboDownloads[0].head && window.plimboDownloads[0].revoked,
                              { timeout: 10000 });
    } catch (e) {}
    downloads = await p.evaluate(() => window.plimboDownloads);
    const d = downloads[0] || {};
    const pngMagic = [137, 80, 78, 71, 13, 10, 26, 10];
    check(downloads.length === 1 && d.name === `${photo}_1.png` && d.type === "image/png",
          "a saved photo is offered as one PNG download", JSON.stringify(downloads.map(({ name, type, size }) => ({ name, type, size }))));
    // The drawn menu at this size is far more than a blank frame's few hundred bytes, and
    // less than its raw pixels.
    const raw = (await p.evaluate(() => Module.canvas.width * Module.canvas.height * 4));
    check(d.size > 20000 && d.size < raw && JSON.stringify(d.head) === JSON.stringify(pngMagic),
          "the download holds a whole PNG of the frame", `${d.size} bytes of at most ${raw}, starts ${JSON.stringify(d.head)}`);
    check(d.revoked === true, "the download's object URL is let go afterwards");
    check(phone.log.some((l) => l.includes(`gallery: saved ${photo}_1.png`)), "the game logs the photo as saved");
    await p.evaluate((n) => Module.ccall("plimbo_test_save_photo", "number", ["string"], [n]), photo);
    try { await p.waitForFunction(() => window.plimboDownloads.length >= 2, { timeout: 10000 }); } catch (e) {}
    downloads = await p.evaluate(() => window.plimboDownloads.map((x) => x.name));
    check(downloads.length === 2 && downloads[1] === `${photo}_2.png`, "the next photo of the same name gets the next number", downloads.join(", "));
  }

  // Scene switches and photos (encoded beside) on the same threads.
  checkThreads(await threads(p, phone.log), "after switches and photos", threadsUp);

  // A saved value outlives a reload, and a tab closed in the middle of a save keeps a good one.
  const before = await p.evaluate(() => Module.plimboStorage.writes);
  await p.evaluate(() => Module.ccall("plimbo_set_pref", null, ["string", "number"], ["browser_test", 41]));
  await p.waitForFunction((n) => Module.plimboStorage.writes > n, { timeout: 10000 }, before);
  await p.reload({ waitUntil: "load" });
  await p.waitForFunction(() => window.Module && Module.plimboFrames >= 2, { timeout: 60000 });
  const kept = await p.evaluate(() => Module.ccall("plimbo_get_pref", "number", ["string"], ["browser_test"]));
  check(kept === 41, "a preference written before a reload is there after it", String(kept));
  check(await scene(p) === "Main_Page", "a reload starts on the main menu again", await scene(p));
  await settle(p, 300);
  check(await where(p, "Canvas/Play") !== null, "after a reload Play shows at once");
  await p.evaluate(() => Module.ccall("plimbo_set_pref", null, ["string", "number"], ["browser_test", 42]));
  await p.close();  // at once, the save still going
  const again = await open(browser, url, 412, 915);
  const after = await again.page.evaluate(() => Module.ccall("plimbo_get_pref", "number", ["string"], ["browser_test"]));
  check(after === 41 || after === 42, "a tab closed during a save keeps the old or the new value", String(after));
  check(!again.log.some((l) => l.includes("damaged")), "and no damaged preference file");
  // More opens the more-games page in a new tab, through the same checks as on the desktop.
  await again.page.evaluate(() => { window.plimboOpened = []; window.open = (u) => { window.plimboOpened.push(u); return null; }; });
  const more = await where(again.page, "Canvas/More");
  if (check(more !== null, "More is on screen")) {
    await again.page.touchscreen.tap(more.x, more.y);
    await settle(again.page, 1200);
    check((await again.page.evaluate(() => window.plimboOpened)).length === 0, "More opens nothing before the grown-ups' gate");
    await passGate(again.page, "More");
    await settle(again.page, 300);
    const opened = await again.page.evaluate(() => window.plimboOpened);
    check(opened.length === 1 && opened[0] === "https://plimbo.org/games", "More opens the more-games page in a new tab", opened.join(" "));
  }
  await again.page.close();

  // Every screen's shape, as on the desktop: the game takes the whole page, draws its picture
  // from 9:21 to 3:4 and, beyond it, bands of the scene's own backdrop (drawn, not plain).
  const shapes = [];
  for (const [what, width, height] of [["a tablet held upright", 820, 1180], ["a phone held sideways", 915, 412]]) {
    const o = await open(browser, url, width, height);
    shapes.push(o);
    await settle(o.page, 1200);
    const name = `${width}x${height}`;
    await shoot(o.page, `shape-${name}-menu.png`);
    const box = await o.page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height, Module.canvas.width, Module.canvas.height]; });
    check(JSON.stringify(box) === JSON.stringify([0, 0, width, height, width, height]), `the game takes the whole page on ${what}`, box.join(", "));
    const shot = await o.page.screenshot({ type: "png" });
    const edge = Math.min(distinctColours(shot, 0, 0.08), distinctColours(shot, 0.92, 1));
    check(edge > 20, `the edges of ${what} show the scene's backdrop, not plain bars`, `${edge} colours at the edges`);
    const at = await where(o.page, "Canvas/Play");
    const picture = Math.min(width, height * 3 / 4);
    if (check(at !== null && Math.abs(at.x - width / 2) < picture / 2 && at.y > 0 && at.y < height,
              `Play stands within the picture on ${what}`, JSON.stringify(at))) {
      await o.page.touchscreen.tap(at.x, at.y);
      check(await waitScene(o.page, "Selction"), `a tap on Play on ${what} reaches "Selction"`, await scene(o.page));
      await settle(o.page, 800);
      await shoot(o.page, `shape-${name}-selection.png`);
    }
  }

  const errors = [...phone.errors, ...again.errors, ...shapes.flatMap((o) => o.errors)];
  check(errors.length === 0, "no error in the console", errors.join(" | "));
  const gameErrors = [...phone.log, ...again.log, ...shapes.flatMap((o) => o.log)].filter((l) => l.startsWith("error:"));
  check(gameErrors.length === 0, "no error in the game's log", gameErrors.join(" | "));
  console.log(`page load to first frame: phone ${first.toFixed(0)} ms; whole test pages opened in ${phone.loadMs} ms`);
}

// After a first visit the game starts without a network, from what its service worker kept;
// a new version is fetched beside the one that plays and takes over at the next start.
// On a copy of the build of its own (another version is written into it), at an address of
// its own.
async function offline(browser) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "plimbo-offline-"));
  fs.cpSync(www, copy, { recursive: true });
  let { server, url } = await serve(copy);
  const port = new URL(url).port;
  const p = await browser.newPage();
  const errors = [], log = [];
  p.on("pageerror", (e) => errors.push(String(e)));
  p.on("console", (m) => log.push(m.text()));
  try {
    await p.setViewport({ width: 412, height: 915, isMobile: true, hasTouch: true });
    await p.goto(url, { waitUntil: "load" });
    await p.waitForFunction(() => window.Module && Module.plimboFrames >= 2, { timeout: 60000 });
    const kept = await p.evaluate(async () => {
      // A worker that never comes up is a failure, not a wait without end.
      const reg = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(() => r(null), 20000))]);
      if (!reg) return { active: false, names: [], files: [] };
      const names = await caches.keys();
      const files = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
      return { active: !!reg.active, names, files };
    });
    const needed = ["/index.html", "/plimbo.js", "/plimbo.wasm", "/plimbo.data", "/manifest.webmanifest"];
    check(kept.active && needed.every((f) => kept.files.includes(f)), "the first visit leaves the game's files with its service worker", JSON.stringify(kept));
    const oldCache = kept.names[0];

    // No host, no network.
    server.kill();
    await new Promise((r) => server.once("exit", r));
    await p.setOfflineMode(true);
    await p.reload({ waitUntil: "load" });
    let started = true;
    try { await p.waitForFunction(() => window.Module && Module.plimboFrames >= 2, { timeout: 30000 }); } catch (e) { started = false; }
    check(started && await scene(p) === "Main_Page" && await p.evaluate(() => !!navigator.serviceWorker.controller),
          "without a network the game starts again from its service worker", started ? await scene(p) : "it did not start");
    if (started) checkThreads(await threads(p, log), "started offline");

    // A new version on the host: the page and the worker as a new build would have them.
    for (const f of ["index.html", "sw.js"]) for (const ext of [".br", ".gz"]) fs.rmSync(path.join(copy, f + ext), { force: true });
    const page = fs.readFileSync(path.join(copy, "index.html"), "utf8");
    fs.writeFileSync(path.join(copy, "index.html"), page.replace("</body>", "<!-- the next version --></body>"));
    const worker = fs.readFileSync(path.join(copy, "sw.js"), "utf8");
    fs.writeFileSync(path.join(copy, "sw.js"), worker.replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"'));
    ({ server } = await serve(copy, port));
    await p.setOfflineMode(false);
    const framesBefore = await p.evaluate(() => Module.plimboFrames);
    const waiting = await p.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update();
      for (let i = 0; i < 100 && !reg.waiting; i++) await new Promise((r) => setTimeout(r, 100));
      return { waiting: !!reg.waiting, names: await caches.keys() };
    });
    await settle(p, 300);
    const playing = (await p.evaluate(() => Module.plimboFrames)) > framesBefore && await scene(p) === "Main_Page" &&
                    !(await p.evaluate(() => document.documentElement.outerHTML.includes("the next version")));
    check(waiting.waiting && waiting.names.length === 2 && playing, "a new version waits while the game plays on the old one", JSON.stringify(waiting));
    // The next start: the new version takes over before the game loads (the page starts
    // again by itself on the way: asked across that). The browser may hold the new worker
    // back for a moment; that start then plays the old version whole, and the one after
    // takes the new one.
    let updated = false, starts = 0;
    while (!updated && starts < 3) {
      starts++;
      await p.reload({ waitUntil: "load" });
      for (const until = Date.now() + 15000; !updated && Date.now() < until; await settle(p, 200)) {
        try {
          updated = await p.evaluate(() => document.documentElement.outerHTML.includes("the next version") && !!window.Module && Module.plimboFrames >= 2);
        } catch (e) {}
      }
    }
    const names = await p.evaluate(() => caches.keys());
    check(updated && names.length === 1 && names[0] === oldCache + "-next", "the new version takes over at a next start, the old one's files let go",
          `${JSON.stringify(names)} after ${starts} starts`);
    check(errors.length === 0, "no error on the page offline or across the update", errors.join(" | "));
  } finally {
    await p.close();
    server.kill();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// A host that sends no isolation headers: the page registers its service worker at once,
// which adds them, and starts again once under it, with its threads. Where the worker cannot
// (here it is bypassed) the page says why and shows its plea to reload, rather than waiting
// for ever or starting a game that cannot run.
async function plainHost(browser) {
  const { server, url } = await serve(www, 0, ["--plain"]);
  const open = async (bypass) => {
    const page = await browser.newPage();
    const log = [], errors = [];
    page.on("console", (m) => (m.type() === "error" ? errors : log).push(m.text()));
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.setViewport({ width: 412, height: 915, isMobile: true, hasTouch: true });
    if (bypass) await page.setBypassServiceWorker(true);
    await page.goto(url, { waitUntil: "load" });
    return { page, log, errors };
  };
  try {
    const plain = await open(false);
    let started = true;
    try { await plain.page.waitForFunction(() => window.Module && Module.plimboFrames >= 2, { timeout: 60000 }); } catch (e) { started = false; }
    const restarts = plain.log.filter((l) => l.includes("not cross-origin isolated; starting again under the service worker")).length;
    check(started && restarts === 1 && await scene(plain.page) === "Main_Page",
          "from a host without the isolation headers the page starts again once, under its service worker",
          `${started ? await scene(plain.page) : "it did not start"}, ${restarts} restarts`);
    if (started) checkThreads(await threads(plain.page, plain.log), "from a host without the headers");
    check(plain.errors.length === 0, "no error on that page", plain.errors.join(" | "));
    await plain.page.close();

    // A browser that gives a page one core (or says so): the game plays without threads.
    const lone = await browser.newPage();
    const loneLog = [];
    lone.on("console", (m) => loneLog.push(m.text()));
    await lone.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, "hardwareConcurrency", { get: () => 1 }));
    await lone.goto(url.replace("127.0.0.1", "localhost"), { waitUntil: "load" });  // an origin of its own: isolated by the worker as above
    let alone = true;
    try { await lone.waitForFunction(() => window.Module && Module.plimboFrames >= 2, { timeout: 60000 }); } catch (e) { alone = false; }
    const loneThreads = alone ? await lone.evaluate(() => Module.ccall("plimbo_threads", "string", [], [])) : "";
    check(alone && await scene(lone) === "Main_Page" && loneLog.some((l) => l.includes("threads: 0 to make pictures")) && loneThreads.startsWith("0,0,"),
          "on a page given one core the game starts and plays without threads", alone ? loneThreads : "it did not start");
    await lone.close();

    const stuck = await open(true);
    let said = true;
    try {
      await stuck.page.waitForFunction(() => getComputedStyle(document.getElementById("oops")).display !== "none", { timeout: 60000 });
    } catch (e) { said = false; }
    const why = stuck.errors.find((l) => l.includes("the game cannot start")) || "";
    const ran = await stuck.page.evaluate(() => !!(window.Module && Module.plimboFrames));
    check(said && /cross-origin isolated/.test(why) && !ran, "a page that cannot be isolated says so and starts no game",
          `${why || stuck.errors.join(" | ") || "nothing said"}${ran ? ", and a game ran" : ""}`);
    await stuck.page.close();
  } finally {
    server.kill();
  }
}

main().then(() => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}, (e) => {
  console.log(`FAIL the browser test stopped: ${e && e.stack || e}`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
