// The browser build against the desktop program on this machine, in one run (by hand, not a
// test):
//   NODE_PATH=build/web-node/node_modules node bench/web_frames.cjs [WWW] [NATIVE] [RUNS]
// WWW is the folder `make web` writes (build/web/www), NATIVE the desktop program
// (build/plimbo), RUNS how many pairs each first-frame figure takes (default 7). The page is
// served as `make web-serve` serves it (web/serve.py where there is one). It prints, browser
// beside native, each as median [least-most]:
//   - the first drawn frame at 412x915 at pixel ratios 1 and 2.625 (the program at the same
//     count of pixels, headless): a cold start (a new browser profile; an empty cache
//     folder) and a start again (a reload; the cache folder kept), browser and native in turn
//   - frames a second in each scene of the build list at 2.625, over 3 s once its opening is
//     over (native: frames its software canvas can draw a second, at most the 60 it keeps to)
//   - the longest frame of a play-through of every scene at 2.625 (native: the slowest scene
//     switch of bench/playthrough_1080.replay, "scene shown N ms")
//   - what the page downloads on a first visit, as served (compressed), and its parts raw
"use strict";
const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "..");
const www = path.resolve(process.argv[2] || path.join(root, "build/web/www"));
const native = path.resolve(process.argv[3] || path.join(root, "build/plimbo"));
const runs = Number(process.argv[4] || 7);
const [W, H] = [412, 915];
const dense = 2.625;
const scenes = JSON.parse(fs.readFileSync(path.join(root, "assets/scenes/build.json"), "utf8")).scenes;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "plimbo-webbench-"));

function serve(dir) {
  const ours = path.join(root, "web/serve.py");
  const cmd = fs.existsSync(ours) ? [ours, "--port", "0", "--directory", dir] : ["-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir];
  return new Promise((resolve, reject) => {
    const s = spawn("/usr/bin/python3", ["-u", ...cmd], { stdio: ["ignore", "pipe", "ignore"] });
    let out = "";
    s.stdout.on("data", (d) => { out += d; const m = /port (\d+)/.exec(out); if (m) resolve({ s, url: `http://127.0.0.1:${m[1]}/` }); });
    s.on("exit", (c) => reject(new Error(`server ended ${c}: ${out}`)));
  });
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (t) => { t = t.slice().sort((a, b) => a - b); return t[t.length >> 1]; };
const spread = (t, d = 0) => t.length ? `${median(t).toFixed(d)} [${Math.min(...t).toFixed(d)}-${Math.max(...t).toFixed(d)}]` : "-";

// The desktop program headless at the page's count of pixels; its log says when it drew.
function nativeRun(args, cache) {
  const r = spawnSync(native, ["--headless", "--data-dir", path.join(tmp, "data"), ...args],
                      { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy", XDG_CACHE_HOME: cache }, encoding: "utf8", cwd: root });
  return (r.stdout || "") + (r.stderr || "");
}
const px = (scale) => `${Math.round(W * scale)}x${Math.round(H * scale)}`;
function nativeFirst(scale, cache) {
  const m = /first frame drawn ([0-9.]+) ms/.exec(nativeRun(["--frames", "1", "--size", px(scale)], cache));
  return m ? Number(m[1]) : NaN;
}

async function launch(profile) {
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile,
                            args: ["--no-sandbox", "--enable-unsafe-swiftshader"] });
}
async function openPage(browser, url, scale, bytes) {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  if (bytes) {
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    cdp.on("Network.loadingFinished", (e) => { bytes.total += e.encodedDataLength; });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.plimboFrames >= 1, { timeout: 60000 });
  return page;
}
const firstAt = (page) => page.evaluate(() => Module.plimboFirstFrameAt);
async function reloadFirst(page) {
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.plimboFrames >= 1, { timeout: 60000 });
  return firstAt(page);
}

(async () => {
  if (!fs.existsSync(path.join(www, "plimbo.wasm"))) throw new Error(`no browser build in ${www}`);
  if (!fs.existsSync(native)) throw new Error(`no desktop program at ${native}`);
  const { s, url } = await serve(www);
  const rows = [];
  const row = (what, web, nat, d = 0) => rows.push([what, spread(web, d), spread(nat, d)]);
  let served = 0;
  try {
    for (const scale of [1, dense]) {
      const cold = [], again = [], nCold = [], nAgain = [];
      const warmCache = path.join(tmp, `warm-${scale}`);
      nativeFirst(scale, warmCache);
      for (let i = 0; i < runs; i++) {
        const profile = fs.mkdtempSync(path.join(tmp, "profile-"));
        const browser = await launch(profile);
        try {
          const bytes = { total: 0 };
          const page = await openPage(browser, url, scale, bytes);
          cold.push(await firstAt(page));
          await pause(1500);  // what the first visit keeps (caches, the worker) is in place
          served = bytes.total;
          again.push(await reloadFirst(page));
        } finally {
          await browser.close();
          fs.rmSync(profile, { recursive: true, force: true });
        }
        const coldCache = fs.mkdtempSync(path.join(tmp, "cold-"));
        nCold.push(nativeFirst(scale, coldCache));
        fs.rmSync(coldCache, { recursive: true, force: true });
        nAgain.push(nativeFirst(scale, warmCache));
      }
      row(`first frame ms, ${W}x${H} at ${scale}, cold`, cold, nCold);
      row(`first frame ms, ${W}x${H} at ${scale}, again`, again, nAgain);
    }

    // Every scene at the phone's density, one page, the way a child goes through them.
    const profile = fs.mkdtempSync(path.join(tmp, "profile-"));
    const browser = await launch(profile);
    let longest = 0, longestAt = "";
    try {
      const page = await openPage(browser, url, dense, null);
      await pause(1500);
      const nativeCache = path.join(tmp, `warm-${dense}`);
      for (const name of scenes) {
        const before = await page.evaluate(() => Module.plimboFrames);
        await page.evaluate((n) => Module.ccall("plimbo_load", null, ["string"], [n]), name);
        await page.waitForFunction((n) => Module.ccall("plimbo_scene", "string", [], []) === n, { timeout: 20000 }, name);
        await pause(1000);  // its opening tweens under way
        const from = await page.evaluate(() => Module.plimboFrames);
        const t0 = await page.evaluate(() => performance.now());
        await pause(3000);
        const [to, t1] = await page.evaluate(() => [Module.plimboFrames, performance.now()]);
        const all = await page.evaluate((f) => Module.plimboFrameMs.slice(-(Module.plimboFrames - f)), before);
        const worst = Math.max(...all);
        if (worst > longest) { longest = worst; longestAt = name; }
        // Native: the time a frame of this scene takes at this size, headless and unpaced,
        // from the difference between 1 and 121 frames.
        const t = (frames) => { const a = Date.now(); nativeRun(["--scene", name, "--frames", String(frames), "--size", px(dense)], nativeCache); return Date.now() - a; };
        const one = Math.min(t(1), t(1)), many = Math.min(t(121), t(121));
        const nfps = Math.min(60, 120 * 1000 / Math.max(1, many - one));
        row(`frames a second, ${name} at ${dense}`, [(to - from) * 1000 / (t1 - t0)], [nfps], 1);
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
    const replay = nativeRun(["--real-time", "--size", "1080x1920", "--replay", path.join(root, "bench/playthrough_1080.replay")], path.join(tmp, "cold-play"));
    const shown = [...replay.matchAll(/scene shown ([0-9.]+) ms after its load began/g)].map((m) => Number(m[1]));
    row(`longest frame ms of a play-through (browser: ${longestAt})`, [longest], shown.length ? [Math.max(...shown)] : [], 1);
  } finally {
    s.kill();
  }
  const sizes = fs.readdirSync(www).filter((f) => fs.statSync(path.join(www, f)).isFile() && !/\.(br|gz)$/.test(f))
    .map((f) => `${f} ${fs.statSync(path.join(www, f)).size}`).join(", ");
  rows.push([`served on a first visit, bytes (raw: ${sizes})`, String(served), "-"]);
  const head = ["measure", "browser", "native"];
  const widths = head.map((_, i) => Math.max(...[head, ...rows].map((r) => r[i].length)));
  const line = (r) => "| " + r.map((c, i) => c.padEnd(widths[i])).join(" | ") + " |";
  console.log(line(head));
  console.log("|" + widths.map((w) => "-".repeat(w + 2)).join("|") + "|");
  for (const r of rows) console.log(line(r));
  fs.rmSync(tmp, { recursive: true, force: true });
})().catch((e) => { console.error(e); fs.rmSync(tmp, { recursive: true, force: true }); process.exit(1); });
