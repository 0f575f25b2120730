#!/usr/bin/env python3
"""Whole-process figures of the game beside the bare SDL program's (bench/floor.cpp), in one run.

    bench/measure.py [--build DIR] [--runs N] [--only WORD]

Each figure runs the game and its floor in turn (game, floor, game, floor, ...) and prints the
median with the least and the most of each, and the median of the game/floor ratios taken pair
by pair. Figures:
  one frame start to exit   plimbo --headless --frames 1, from start to exit, at 540x960 and
                            1080x1920: on a first start (an empty cache folder each run, for the
                            floor too) and on later starts; floors: `plimbo_floor first-frame`
                            on the offscreen video driver (which starts OpenGL, as the game's
                            headless run does not), `plimbo_floor surface` (SDL's software
                            renderer on a surface, as the game's headless canvas draws) and, on
                            a first start, `plimbo_floor pictures` (the same, after rasterising
                            with SDL_image the pictures the game's first start rasterised, at
                            the same sizes, on the cores the process may use)
  first frame               the time from start to the first frame shown, as each program
                            reports it, headless and in a window (Xvfb); where the machine has
                            no graphics device (the game then draws a window in software),
                            also beside the floor drawing in software
  window close              from the close request (SIGTERM, which SDL turns into one) until
                            the window is off the screen, and until the program has ended;
                            floor: `plimbo_floor idle`
  game time                 the wall time 4 s of game time take in a window, in the menu, the
                            product selection and the eating view (the run's closing log line)
  cpu at rest               share of one core a window takes over 2 s once started, on every
                            scene of the build list and on the decoration scene's grids and
                            eating view (reached by a replay that taps their buttons): scenes
                            where nothing moves (target 5%), the menu with its gentle loop, the
                            product selection's turning mascot, the eating view's flare; floor:
                            `plimbo_floor idle`
  peak memory               the largest resident size of a play-through at 1080x1920
                            (bench/playthrough_1080.replay, headless in real time), with the
                            pictures in the cache folder and with an empty one; floor:
                            `plimbo_floor first-frame` at that size
  longest frame             the longest frame but the first of each play-through above (the
                            grids opened among them; the run's closing log line)
  scene switch              from the start of a scene load to the end of the new scene's first
                            frame ("scene shown N ms" in the log), the slowest and the median
                            switch of each play-through above; also with nothing prepared
                            ahead (--no-preparing), to compare with
  monkey                    resident memory of a seeded monkey run (plimbo_bench MonkeyMemory)
                            after 3,000 and after 30,000 events
A window needs an X display: without DISPLAY the script starts Xvfb (from the xvfb package) for
itself. Figures from a loaded machine vary; the ratios, taken pair by pair, vary less.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, env, timeout=120):
    """Runs cmd; returns (wall seconds, its output)."""
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=ROOT)
    out = b""
    try:
        out, _ = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        out, _ = p.communicate()
    return time.monotonic() - t0, out.decode(errors="replace")


def child(cmd, env, timeout=120):
    """Runs cmd from a helper process of its own, so that the peak resident size of the
    helper's children is the command's; returns (wall seconds, cpu seconds, peak KiB, output)."""
    helper = (
        "import os,sys,time,resource,subprocess\n"
        "t=time.monotonic();p=subprocess.run(sys.argv[1:],stdout=subprocess.PIPE,stderr=subprocess.STDOUT)\n"
        "w=time.monotonic()-t;u=resource.getrusage(resource.RUSAGE_CHILDREN)\n"
        "sys.stdout.write(p.stdout.decode(errors='replace'))\n"
        "print('@@ %f %f %d %d'%(w,u.ru_utime+u.ru_stime,u.ru_maxrss,p.returncode))\n"
    )
    _, out = run([sys.executable, "-c", helper] + cmd, env, timeout)
    m = re.search(r"@@ (\S+) (\S+) (\d+) (-?\d+)", out)
    if not m:
        raise RuntimeError("could not run %s: %s" % (" ".join(cmd), out[-500:]))
    return float(m.group(1)), float(m.group(2)), int(m.group(3)), out


def summary(values):
    return statistics.median(values), min(values), max(values)


class Table:
    def __init__(self):
        self.rows = []

    def add(self, measure, unit, game, floor, runs, note=""):
        g = summary(game)
        if floor:
            f = summary(floor)
            ratios = [a / b for a, b in zip(game, floor) if b > 0]
            ratio = "%.2f" % statistics.median(ratios) if ratios else "-"
            fs = "%.1f [%.1f-%.1f]" % f
        else:
            fs, ratio = "-", "-"
        self.rows.append((measure, "%.1f [%.1f-%.1f] %s" % (g + (unit,)), fs + (" " + unit if floor else ""), ratio, str(runs), note))
        print("  %-52s game %s   floor %s   ratio %s   runs %d %s" % (measure, self.rows[-1][1], self.rows[-1][2], ratio, runs, note), flush=True)

    def show(self):
        head = ("measure", "game: median [min-max]", "floor: median [min-max]", "ratio", "runs", "")
        widths = [max(len(r[i]) for r in self.rows + [head]) for i in range(6)]
        line = lambda r: "| " + " | ".join(r[i].ljust(widths[i]) for i in range(6)) + " |"
        print()
        print(line(head))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for r in self.rows:
            print(line(r))


def first_frame_ms(out, pattern):
    m = re.search(pattern, out)
    return float(m.group(1)) if m else float("nan")


def fnv1a(data):
    h = 1469598103934665603
    for c in data:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def picture_list(folder, tmp):
    """The pictures a run left in its cache folder (platform/render/picture_folder.cpp names
    each by its SVG text's hash and length and its size), as "W H PATH" lines of a file for
    `plimbo_floor pictures`; returns the file and a note of those not traced to a file."""
    by_text = {}
    for top, _, names in os.walk(os.path.join(ROOT, "assets")):
        for n in names:
            if n.endswith(".svg"):
                path = os.path.join(top, n)
                with open(path, "rb") as f:
                    data = f.read()
                by_text["%016x-%d" % (fnv1a(data), len(data))] = path
    lines, unknown = [], 0
    for n in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        m = re.match(r"([0-9a-f]{16}-[0-9]+)-([0-9]+)x([0-9]+)\.rgba$", n)
        if not m:
            continue
        if m.group(1) in by_text:
            lines.append("%s %s %s\n" % (m.group(2), m.group(3), by_text[m.group(1)]))
        else:
            unknown += 1
    if not lines:
        raise RuntimeError("no pictures in the cache folder %s" % folder)
    out = os.path.join(tmp, "pictures-%d.txt" % len(lines))
    with open(out, "w") as f:
        f.writelines(lines)
    return out, "(%d pictures%s)" % (len(lines), ", %d not traced" % unknown if unknown else "")


def start_xvfb():
    for n in range(90, 120):
        if os.path.exists("/tmp/.X%d-lock" % n):
            continue
        p = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1200x2000x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if p.poll() is None:
            return p, ":%d" % n
    raise RuntimeError("no display for Xvfb")


def viewable(name, env):
    r = subprocess.run(["xwininfo", "-name", name], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return b"IsViewable" in r.stdout


def close_time(cmd, name, env, ready):
    """ms from SIGTERM until the window named `name` is off the screen, and until the program
    has ended."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=ROOT)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not viewable(name, env):
        time.sleep(0.02)
    time.sleep(ready)
    t0 = time.monotonic()
    p.send_signal(signal.SIGTERM)
    while viewable(name, env) and time.monotonic() - t0 < 5:
        pass
    gone = time.monotonic() - t0
    while p.poll() is None and time.monotonic() - t0 < 5:
        time.sleep(0.001)
    ended = time.monotonic() - t0
    p.communicate(timeout=30)
    return gone * 1000.0, ended * 1000.0


def cpu_share(cmd, env, settle=1.5, span=2.0):
    """Share of one core (percent) the process takes over `span` seconds after `settle`."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT)
    tick = os.sysconf("SC_CLK_TCK")

    def cpu():
        with open("/proc/%d/stat" % p.pid) as f:
            parts = f.read().rsplit(")", 1)[1].split()
        return (int(parts[11]) + int(parts[12])) / tick

    time.sleep(settle)
    c0, t0 = cpu(), time.monotonic()
    time.sleep(span)
    c1, t1 = cpu(), time.monotonic()
    p.send_signal(signal.SIGTERM)
    p.communicate(timeout=30)
    return 100.0 * (c1 - c0) / (t1 - t0)


# What moves by itself in a scene left alone; every other scene rests.
MOVING = {
    "Main_Page": "the menu's gentle loop",
    "Selction": "the turning mascot",
}


# The views that move by themselves, for the game time against the clock.
MOVING_VIEWS = [
    ("Main_Page", [], "the menu"),
    ("Selction", [], "the product selection"),
    ("Decoration", ["Canvas/Buttons/Eat"], "the eating view"),
]


def rest_states():
    """(scene, buttons tapped, note) for every scene of the build list, and the decoration
    scene's grids and eating view."""
    import json
    with open(os.path.join(ROOT, "assets/scenes/build.json")) as f:
        scenes = json.load(f)["scenes"]
    out = []
    for scene in scenes:
        out.append((scene, [], MOVING.get(scene, "nothing moves (target 5%)")))
        if scene == "Decoration":
            for grid in ("Sauce", "Sprinkles", "Fruit", "Candy", "Wafers", "Stickers"):
                out.append((scene, ["Canvas/Buttons/Deck/Categories/" + grid], "grid open, nothing moves (target 5%)"))
            out.append((scene, ["Canvas/Buttons/Eat"], "the eating view's turning flare"))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--only", default="", help="only the figures whose name holds this word")
    a = ap.parse_args()
    game = os.path.join(a.build, "plimbo")
    floor = os.path.join(a.build, "plimbo_floor")
    for exe in (game, floor):
        if not os.access(exe, os.X_OK):
            sys.exit("measure: no %s (build first)" % exe)
    tmp = tempfile.mkdtemp(prefix="plimbo-measure-")
    data = os.path.join(tmp, "data")
    warm = os.path.join(tmp, "cache")
    base = dict(os.environ)
    headless = dict(base, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_CACHE_HOME=warm)
    xvfb = None
    table = Table()
    want = lambda name: a.only.lower() in name.lower()
    print("load average %.1f %.1f %.1f on %d cores" % (os.getloadavg() + (os.cpu_count(),)), flush=True)
    try:
        for w, h in ((540, 960), (1080, 1920)):
            size = "%dx%d" % (w, h)
            g_cmd = [game, "--headless", "--frames", "1", "--size", size, "--data-dir", data]
            f_cmd = [floor, "first-frame", str(w), str(h)]
            for first in (True, False):
                name = "one frame start to exit, headless %s, %s start" % (size, "first" if first else "later")
                if not want(name):
                    continue
                child(g_cmd, headless)  # fills the warm cache folder
                # The fair floors: the software renderer on a surface, as the game's headless
                # canvas draws (no video driver started, where the offscreen driver would start
                # OpenGL); on a first start, the same after rasterising what the game's first
                # start rasterised, at the same sizes and on the same cores.
                s_cmd = [floor, "surface", str(w), str(h)]
                pictures = None
                if first:
                    cold = tempfile.mkdtemp(dir=tmp)
                    child(g_cmd, dict(headless, XDG_CACHE_HOME=cold))
                    pictures, unknown = picture_list(os.path.join(cold, "plimbo", "pictures"), tmp)
                    shutil.rmtree(cold, ignore_errors=True)
                    p_cmd = [floor, "pictures", str(w), str(h), pictures]
                gw, fw, gf, ff, sw, sf, pw, pf = [], [], [], [], [], [], [], []
                for _ in range(a.runs):
                    env = headless
                    if first:
                        cold = tempfile.mkdtemp(dir=tmp)
                        env = dict(headless, XDG_CACHE_HOME=cold)
                    wall, _, _, out = child(g_cmd, env)
                    gw.append(wall * 1000)
                    gf.append(first_frame_ms(out, r"first frame drawn ([0-9.]+) ms"))
                    if first:
                        shutil.rmtree(cold, ignore_errors=True)
                    env = dict(headless, XDG_CACHE_HOME=tempfile.mkdtemp(dir=tmp)) if first else headless
                    wall, _, _, out = child(f_cmd, env)
                    if first:
                        shutil.rmtree(env["XDG_CACHE_HOME"], ignore_errors=True)
                    fw.append(wall * 1000)
                    ff.append(first_frame_ms(out, r"first frame ([0-9.]+) ms"))
                    wall, _, _, out = child(s_cmd, headless)
                    sw.append(wall * 1000)
                    sf.append(first_frame_ms(out, r"first frame ([0-9.]+) ms"))
                    if pictures:
                        wall, _, _, out = child(p_cmd, headless)
                        pw.append(wall * 1000)
                        pf.append(first_frame_ms(out, r"first frame ([0-9.]+) ms"))
                table.add(name, "ms", gw, fw, a.runs)
                table.add("  the same, floor: software renderer on a surface", "ms", gw, sw, a.runs)
                if pictures:
                    table.add("  the same, floor: the same pictures rasterised", "ms", gw, pw, a.runs, unknown)
                frame = "first frame, headless %s, %s start" % (size, "first" if first else "later")
                table.add(frame, "ms", gf, ff, a.runs)
                table.add("  the same, floor: software renderer on a surface", "ms", gf, sf, a.runs)
                if pictures:
                    table.add("  the same, floor: the same pictures rasterised", "ms", gf, pf, a.runs, unknown)
        window_figures = [n for n in ("first frame, window", "window close", "game time", "cpu at rest") if want(n)]
        if window_figures:
            if not base.get("DISPLAY"):
                xvfb, display = start_xvfb()
                base["DISPLAY"] = display
            win = {k: v for k, v in base.items() if k not in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
            win["XDG_CACHE_HOME"] = warm
            # Without a graphics device the game draws a window with SDL's software renderer
            # (platform/os/main_loop.cpp, noGraphicsDevice); the floor then is given that way too.
            software_window = not os.path.exists("/dev/dri") and not os.path.exists("/dev/nvidia0")
            if want("first frame, window"):
                for w, h in ((540, 960), (1080, 1920)):
                    size = "%dx%d" % (w, h)
                    for first in (True, False):
                        gf, ff, fs = [], [], []
                        for _ in range(a.runs):
                            env = win
                            if first:
                                cold = tempfile.mkdtemp(dir=tmp)
                                env = dict(win, XDG_CACHE_HOME=cold)
                            _, _, _, out = child([game, "--frames", "1", "--size", size, "--data-dir", data], env)
                            gf.append(first_frame_ms(out, r"first frame drawn ([0-9.]+) ms"))
                            if first:
                                shutil.rmtree(cold, ignore_errors=True)
                            # A first start on a machine: the floor's graphics driver finds
                            # its own cache folder empty too.
                            env = dict(win, XDG_CACHE_HOME=tempfile.mkdtemp(dir=tmp)) if first else win
                            _, _, _, out = child([floor, "first-frame", str(w), str(h)], env)
                            if first:
                                shutil.rmtree(env["XDG_CACHE_HOME"], ignore_errors=True)
                            ff.append(first_frame_ms(out, r"first frame ([0-9.]+) ms"))
                            # The floor drawing the way the game draws a window without a
                            # graphics device: SDL's software renderer into the window.
                            env = dict(win, XDG_CACHE_HOME=tempfile.mkdtemp(dir=tmp)) if first else win
                            env = dict(env, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
                            _, _, _, out = child([floor, "first-frame", str(w), str(h)], env)
                            if first:
                                shutil.rmtree(env["XDG_CACHE_HOME"], ignore_errors=True)
                            fs.append(first_frame_ms(out, r"first frame ([0-9.]+) ms"))
                        table.add("first frame, window %s, %s start" % (size, "first" if first else "later"), "ms", gf, ff, a.runs)
                        if software_window:
                            table.add("  the same, floor drawing in software too", "ms", gf, fs, a.runs)
            if want("window close"):
                gc, fc, ge, fe = [], [], [], []
                for _ in range(a.runs):
                    gone, ended = close_time([game, "--data-dir", data], "Plimbo", win, 0.5)
                    gc.append(gone)
                    ge.append(ended)
                    gone, ended = close_time([floor, "idle", "540", "960"], "floor", win, 0.5)
                    fc.append(gone)
                    fe.append(ended)
                table.add("window close, request to off the screen", "ms", gc, fc, a.runs, "(target 50 ms)")
                table.add("window close, request to the program's end", "ms", ge, fe, a.runs, "(target 20 ms)")
            if want("game time"):
                # The moving scenes in a window, 4 s of game time each: the wall time they take,
                # as the run's last log line gives it (its frames' first to last).
                runs = max(3, a.runs // 2)
                for scene, taps, note in MOVING_VIEWS:
                    cmd = [game, "--scene", scene, "--seconds", "4", "--data-dir", data]
                    if taps:
                        script = os.path.join(tmp, "moving-%s.replay" % scene)
                        with open(script, "w") as f:
                            f.write("".join("tap %s\n" % t for t in taps) + "wait 3600\n")
                        cmd += ["--replay", script]
                    ratios = []
                    for _ in range(runs):
                        _, _, _, out = child(cmd, win)
                        m = re.search(r"([0-9]+) frames: ([0-9.]+) s of game time in ([0-9.]+) s", out)
                        if not m:
                            raise RuntimeError("no frames line from %s: %s" % (scene, out[-300:]))
                        ratios.append(100.0 * float(m.group(3)) / float(m.group(2)))
                    table.add("game time, window 540x960, %s: wall time per game time" % note, "%", ratios, None, runs, "(target 100 +- 1%)")
            if want("cpu at rest"):
                runs = max(3, a.runs // 2)
                for scene, taps, note in rest_states():
                    cmd = [game, "--scene", scene, "--data-dir", data]
                    settle = 1.5
                    if taps:
                        script = os.path.join(tmp, "rest-%s.replay" % "-".join(t.split("/")[-1] for t in taps))
                        with open(script, "w") as f:
                            f.write("".join("tap %s\nwait 0.2\n" % t for t in taps) + "wait 3600\n")
                        cmd += ["--replay", script]
                        settle = 2.5  # the taps' feedback is over
                    gc, fc = [], []
                    for _ in range(runs):
                        gc.append(cpu_share(cmd, win, settle=settle))
                        fc.append(cpu_share([floor, "idle", "540", "960"], win, settle=settle))
                    name = scene + ("/" + "/".join(t.split("/")[-1] for t in taps) if taps else "")
                    table.add("cpu at rest, window 540x960, %s" % name, "%", gc, fc, runs, note)
        if want("peak memory") or want("scene switch") or want("longest frame"):
            # A play-through from the menu to the last bite and back, made for this size, on
            # a data folder of its own each run (a first start: the consent panel shows), in
            # real time so that what is prepared beside the frames has the time it has in play.
            replay = os.path.join(ROOT, "bench", "playthrough_1080.replay")
            runs = max(3, a.runs // 2)
            for first, prepare in ((False, True), (True, True), (True, False)):
                kind = ("empty cache folder" if first else "pictures in the cache folder") + ("" if prepare else ", nothing prepared")
                gm, fm, slowest, typical, longest = [], [], [], [], []
                child([game, "--headless", "--frames", "1", "--size", "1080x1920", "--data-dir", tempfile.mkdtemp(dir=tmp)], headless)
                for _ in range(runs):
                    env = dict(headless, XDG_CACHE_HOME=tempfile.mkdtemp(dir=tmp)) if first else headless
                    cmd = [game, "--headless", "--real-time", "--size", "1080x1920", "--data-dir", tempfile.mkdtemp(dir=tmp), "--replay", replay]
                    if not prepare:
                        cmd.append("--no-preparing")
                    _, _, peak, out = child(cmd, env, 600)
                    if "plimbo:" in out:
                        raise RuntimeError("the play-through failed: " + out[out.index("plimbo:"):][:300])
                    gm.append(peak / 1024)
                    shown = [float(x) for x in re.findall(r"scene shown ([0-9.]+) ms after its load began", out)]
                    m = re.search(r"the longest after the first ([0-9.]+) ms \(frame ([0-9]+)\)", out)
                    longest.append(float(m.group(1)) if m else float("nan"))
                    slowest.append(max(shown))
                    typical.append(statistics.median(shown))
                    if first:
                        shutil.rmtree(env["XDG_CACHE_HOME"], ignore_errors=True)
                    fm.append(child([floor, "first-frame", "1080", "1920"], headless)[2] / 1024)
                if want("peak memory"):
                    table.add("peak memory, play-through 1080x1920, %s" % kind, "MiB", gm, fm, runs, "(target 60 MB = 57.2 MiB)")
                if want("longest frame"):
                    table.add("longest frame but the first, play-through 1080x1920, %s" % kind, "ms", longest, None, runs,
                              "(target 33 ms)")
                if want("scene switch"):
                    table.add("scene switch 1080x1920, slowest of a play-through, %s" % kind, "ms", slowest, None, runs, "(target 33 ms)")
                    table.add("scene switch 1080x1920, median of a play-through, %s" % kind, "ms", typical, None, runs)
        if want("monkey"):
            # Resident memory of a long seeded monkey run, drawn at 540x960 (plimbo_bench).
            bench = os.path.join(a.build, "plimbo_bench")
            _, out = run([bench, "--benchmark_filter=MonkeyMemory"], headless, 3600)
            for events, label in (("3000", "3,000"), ("30000", "30,000")):
                m = re.search(r"rss_%s_MiB=([0-9.]+)" % events, out)
                if m:
                    table.add("resident memory, monkey run, after %s events" % label, "MiB", [float(m.group(1))], None, 1)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)
    table.show()


if __name__ == "__main__":
    main()
