#!/usr/bin/env python3
"""Start-up of the app: wall time from start to the first frame, headless and in a window.

Runs the program several times each way and prints the median and the range of the wall time,
the peak memory, and what the dynamic loader had to do (libraries loaded, symbol relocations).

  bench/start_time.py [build/app/kidslessons] [--runs N]

Headless is `kidslessons --headless --frames 1`; the window is `kidslessons --frames 1` with
SDL's offscreen video driver, so it draws its first picture with the software renderer.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(cmd, env):
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(cmd)} failed with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_maxrss / 1024.0  # MB


def loader_work(cmd, env):
    env = dict(env, LD_DEBUG="statistics,libs")
    out = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         errors="replace").stderr
    libraries = len(set(re.findall(r"calling init: (\S+)", out)))
    relocations = re.search(r"number of relocations: (\d+)", out)
    return libraries, int(relocations.group(1)) if relocations else 0


def main():
    args = sys.argv[1:]
    runs = 7
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    program = args[0] if args else "build/app/kidslessons"
    with tempfile.TemporaryDirectory() as runtime, tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=data)
        print(f"{program}, {runs} runs each, load {os.getloadavg()[0]:.1f}")
        for name, extra in (("headless, first frame", ["--headless"]), ("window, first picture", [])):
            cmd = [program, *extra, "--frames", "1"]
            run_once(cmd, env)  # warm the page cache
            results = [run_once(cmd, env) for _ in range(runs)]
            walls = sorted(r[0] * 1000 for r in results)
            memory = statistics.median(r[1] for r in results)
            libraries, relocations = loader_work(cmd, env)
            print(f"  {name}: {statistics.median(walls):.0f} ms ({walls[0]:.0f}-{walls[-1]:.0f}), "
                  f"{memory:.0f} MB, {libraries} libraries, {relocations} symbol relocations at start")


if __name__ == "__main__":
    main()
