#!/usr/bin/env python3
"""Whole programs beside the C programs a user would write instead.

Each case runs the layer's program and its C counterpart in turn, in fresh
directories holding the same input files, several times (interleaved, so
that both meet the same machine), checks that they write the same bytes
where the case says so, and prints the median wall time of each, the ratio
layer / C, and the peak memory of each.

    bench/programs/compare.py [--runs N] [--points N]

The programs are taken from build/bin and build/bench (cmake --build build).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BIN = os.path.join(ROOT, "build", "bin")
BENCH = os.path.join(ROOT, "build", "bench")


def run(command, directory, stdin_bytes):
    """Runs a command; returns (seconds, peak KiB, stdout bytes)."""
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as stdout, tempfile.TemporaryFile() as stderr:
        stdin.write(stdin_bytes)
        stdin.seek(0)
        start = time.perf_counter()
        # Through a small starter that reports the program's own peak memory
        # (the peak of a child forked from this script would count the
        # script's memory too).
        peak_path = os.path.join(tempfile.gettempdir(), f"recio-compare-peak-{os.getpid()}")
        process = subprocess.Popen([os.path.join(BENCH, "measure_c"), peak_path, *command], cwd=directory,
                                   stdin=stdin, stdout=stdout, stderr=stderr)
        code = process.wait()
        seconds = time.perf_counter() - start
        with open(peak_path) as peak_file:
            peak = int(peak_file.read().strip() or 0)
        os.remove(peak_path)
        if code != 0:
            stderr.seek(0)
            sys.exit(f"{command[0]} failed ({code}): {stderr.read().decode(errors='replace')}")
        stdout.seek(0)
        return seconds, peak, stdout.read()


class Case:
    def __init__(self, name, layer, c, files, stdin=b"", same=lambda layer_out, c_out: True):
        self.name, self.layer, self.c, self.files, self.stdin, self.same = name, layer, c, files, stdin, same

    def prepare(self):
        directory = tempfile.mkdtemp(prefix="recio-compare-")
        for name, content in self.files.items():
            with open(os.path.join(directory, name), "wb") as f:
                f.write(content)
        return directory


def table_file(points):
    """A Task1.dat of `points` lines, values from 0 to 2, as tabulate writes it."""
    lines = []
    for i in range(points):
        x = (i * 7919 % 2000000) / 1000000.0
        lines.append(f"{x:13.6E}    {-x:13.6E}\r\n")
    return "".join(lines).encode()


def cases(points):
    control = f"{points}\n0.0\n2.0\n-1.0\n1.0\n".encode()
    task1 = table_file(points)
    return [
        Case("start-up (coshseries)", [os.path.join(BIN, "coshseries")], [os.path.join(BENCH, "startup_c")], {},
             stdin=b"1\n0.000001\n", same=lambda a, b: a == b),
        Case(f"tabulate-slate2, {points} points", [os.path.join(BIN, "tabulate-slate2")],
             [os.path.join(BENCH, "tabulate_c")], {"Task1.ini": control}),
        Case(f"linefit listing {points} values", [os.path.join(BIN, "linefit")], [os.path.join(BENCH, "listing_c")],
             {"Task1.dat": task1, "TaskDat.dat": b"0\n0.0\n1.0\n0.0\n1.0\n",
              "DataLine.dat": b"0\n1\n1\n3\n2\n5\n"},
             same=lambda layer_out, c_out: layer_out.endswith(c_out)),
    ]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--points", type=int, default=1000000)
    args = parser.parse_args()
    print(f"{'case':40} {'layer s':>9} {'C s':>9} {'layer/C':>8} {'layer KiB':>10} {'C KiB':>8}")
    for case in cases(args.points):
        layer_times, c_times = [], []
        layer_peak = c_peak = 0
        for i in range(args.runs):
            for side in ("layer", "c"):
                directory = case.prepare()
                command = case.layer if side == "layer" else case.c
                seconds, peak, out = run(command, directory, case.stdin)
                if side == "layer":
                    layer_times.append(seconds)
                    layer_peak = max(layer_peak, peak)
                    layer_out = out
                else:
                    c_times.append(seconds)
                    c_peak = max(c_peak, peak)
                    if i == 0 and not case.same(layer_out, out):
                        sys.exit(f"{case.name}: the outputs differ")
                shutil.rmtree(directory)
        layer_median, c_median = statistics.median(layer_times), statistics.median(c_times)
        print(f"{case.name:40} {layer_median:9.4f} {c_median:9.4f} {layer_median / c_median:8.2f} "
              f"{layer_peak:>10} {c_peak:>8}")


if __name__ == "__main__":
    main()
