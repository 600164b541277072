#!/usr/bin/env python3
"""Peak memory of the table programs against the size of Task1.dat.

tabulate-slate2 writes `count` random points (32 bytes a record), then
linefit appends one value, fits a line and lists every line of that file
on the console (sent to /dev/null). Both stream their records, so their
peak resident memory should not grow with the count.

    $ cmake --build build --target tabulate-slate2 linefit
    $ python3 bench/tables_peak_memory.py            # counts 10 and 10^7
    count         Task1.dat   tabulate-slate2 peak  time    linefit peak  time
    10                320 B        ... KiB          ...
    10000000      320000000 B      ... KiB          ...

Each figure is the program's peak RSS as /usr/bin/time reports it (its
wait4 rusage): measured from Python itself, a child would also carry the
interpreter's memory from before its exec.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def run_measured(program, directory):
    """Runs program in directory with stdout to /dev/null; returns (peak KiB, seconds)."""
    report = os.path.join(directory, '.time')
    with open(os.devnull, 'wb') as sink:
        done = subprocess.run(['/usr/bin/time', '-o', report, '-f', '%M %e', program],
                              cwd=directory, stdin=subprocess.DEVNULL, stdout=sink)
    if done.returncode != 0:
        sys.exit(f'{program} ended with status {done.returncode}')
    with open(report) as f:
        peak, seconds = f.read().split()
    os.remove(report)
    return int(peak), float(seconds)


def write(directory, name, text):
    with open(os.path.join(directory, name), 'w') as f:
        f.write(text)


def measure(bin_dir, count):
    with tempfile.TemporaryDirectory(prefix='tables-memory-') as directory:
        write(directory, 'Task1.ini', f'{count}\n0.0\n1.0\n0.0\n1.0\n')
        tabulate = run_measured(os.path.join(bin_dir, 'tabulate-slate2'), directory)
        size = os.path.getsize(os.path.join(directory, 'Task1.dat'))
        write(directory, 'TaskDat.dat', '1\n0.0\n1.0\n0.0\n1.0\n')
        write(directory, 'DataLine.dat', '0\n1\n1\n3\n2\n5\n')
        linefit = run_measured(os.path.join(bin_dir, 'linefit'), directory)
        return size, tabulate, linefit


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--build-dir', default=os.path.join(os.path.dirname(__file__), '..', 'build'))
    parser.add_argument('counts', nargs='*', type=int, default=[10, 10_000_000])
    args = parser.parse_args()
    bin_dir = os.path.join(args.build_dir, 'bin')
    print(f'{"count":>10} {"Task1.dat bytes":>16} {"tabulate-slate2 peak":>21} {"time":>7} '
          f'{"linefit peak":>13} {"time":>7}')
    for count in args.counts:
        size, (tab_kib, tab_s), (fit_kib, fit_s) = measure(bin_dir, count)
        print(f'{count:>10} {size:>16} {tab_kib:>17} KiB {tab_s:>6.2f}s {fit_kib:>9} KiB {fit_s:>6.2f}s')


if __name__ == '__main__':
    main()
