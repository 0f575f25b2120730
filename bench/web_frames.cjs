// Figures of the browser build in headless Chromium, measured by hand (not a test):
//   NODE_PATH=build/web-node/node_modules node bench/web_frames.cjs build/web/www [WxH] [RUNS] [SCALE]
// prints the download sizes (raw and gzip), the time from asking for the page to its first
// drawn frame (RUNS fresh loads, and a reload), and for every scene of the build list the
// cost of a frame (the game's own work in it, in ms) over 3 s after its art is ready, and
// how long rasterising its art took when it opened (one thread in a browser).
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const www = path.resolve(process.argv[2] || "build/web/www");
const [width, height] = (process.argv[3] || "412x915").split("x").map(Number);
const runs = Number(process.argv[4] || 5);
const scale = Number(process.argv[5] || 1);  // the screen's pixels per CSS pixel
const scenes = JSON.parse(fs.readFileSync(path.join(__dirname, "../assets/scenes/build.json"), "utf8")).scenes;

for (const f of ["plimbo.wasm", "plimbo.js", "plimbo.data", "index.html"]) {
  const raw = fs.readFileSync(path.join(www, f));
  console.log(`${f.padEnd(12)} ${String(raw.length).padStart(9)} bytes, gzip -9 ${String(zlib.gzipSync(raw, { level: 9 }).length).padStart(9)}`);
}

function serve(dir) {
  return new Promise((resolve, reject) => {
    const s = spawn("/usr/bin/python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir], { stdio: ["ignore", "pipe", "ignore"] });
    let out = "";
    s.stdout.on("data", (d) => { out += d; const m = /port (\d+)/.exec(out); if (m) resolve({ s, url: `http://127.0.0.1:${m[1]}/` }); });
    s.on("exit", (c) => reject(new Error(`server ended ${c}`)));
  });
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const stats = (t) => { t = t.slice().sort((a, b) => a - b); return `median ${t[t.length >> 1].toFixed(2)}, p95 ${t[Math.floor(t.length * 0.95)].toFixed(2)}, max ${t[t.length - 1].toFixed(2)}`; };

(async () => {
  const { s, url } = await serve(www);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "plimbo-bench-"));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, args: ["--no-sandbox", "--enable-unsafe-swiftshader"] });
  try {
    const firsts = [];
    for (let i = 0; i < runs; i++) {
      const ctx = await browser.createBrowserContext();  // a cold cache each time
      const page = await ctx.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
      const rasterised = [];
      page.on("console", (m) => { if (m.text().includes("rasterised")) rasterised.push(m.text()); });
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.plimboFrames >= 1, { timeout: 60000 });
      firsts.push(await page.evaluate(() => Module.plimboFirstFrameAt));
      if (i === runs - 1) {
        await page.reload();
        await page.waitForFunction(() => window.Module && Module.plimboFrames >= 1, { timeout: 60000 });
        console.log(`first frame after a reload: ${(await page.evaluate(() => Module.plimboFirstFrameAt)).toFixed(0)} ms`);
        for (const name of scenes) {
          await page.evaluate((n) => Module.ccall("plimbo_load", null, ["string"], [n]), name);
          await page.waitForFunction((n) => Module.ccall("plimbo_scene", "string", [], []) === n, { timeout: 20000 }, name);
          await pause(1000);  // its art rasterised, its opening tweens under way
          const from = await page.evaluate(() => Module.plimboFrames);
          await pause(3000);
          const t = await page.evaluate((f) => Module.plimboFrameMs.slice(-(Module.plimboFrames - f)), from);
          console.log(`${name.padEnd(18)} ${String(t.length).padStart(4)} frames in 3 s: ${stats(t)} ms; ${rasterised.pop() || ""}`);
        }
      }
      await ctx.close();
    }
    console.log(`first frame after asking for the page (${width}x${height} at ${scale}x, ${runs} cold loads): ${firsts.map((v) => v.toFixed(0)).join(", ")} ms`);
  } finally {
    await browser.close();
    s.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
