#!/usr/bin/env python3
"""Instructions per call of one function in a benchmark, counted by callgrind.

Counts do not depend on the machine's load, unlike times. The call site that calls the
function most often (the benchmark's loop, not its set-up) is the one reported.

  bench/count_instructions.py build/bench/engine_core_bench BM_Frame10000 'engine::Runtime::Step(double)'
"""
import os
import re
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, bench_filter, function = sys.argv[1:]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=" + function,
             program, "--benchmark_filter=" + bench_filter, "--benchmark_min_time=0.2"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        names = {}
        arcs = []  # (calls, inclusive instructions) of each call site calling the function
        pending = None
        pattern = re.compile(r"^c?fn=\((\d+)\)(?: (.*))?$")
        with open(out, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                m = pattern.match(line)
                if m:
                    # A name is given once, where its id first appears: as a caller or a callee.
                    if m.group(2):
                        names[m.group(1)] = m.group(2)
                    if line.startswith("cfn="):
                        pending = names.get(m.group(1))
                    continue
                if line.startswith("calls=") and pending is not None:
                    calls = int(line.split("=")[1].split()[0])
                    cost_line = next(f).split()
                    arcs.append((pending, calls, int(cost_line[1])))
                    pending = None
        wanted = [a for a in arcs if a[0].startswith(function.rstrip("*"))]
        if not wanted:
            sys.exit("no call of " + function + " was recorded")
        name, calls, cost = max(wanted, key=lambda a: a[1])
        print(f"{name}: {cost / calls:,.0f} instructions per call ({calls} calls)")


if __name__ == "__main__":
    main()
