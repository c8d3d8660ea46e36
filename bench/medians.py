#!/usr/bin/env python3
"""Runs a benchmark program several times and prints the median of every counter per benchmark.

Usage: bench/medians.py [--stderr PREFIX] RUNS PROGRAM [benchmark arguments...]

With --stderr each run's standard error (a benchmark's own tables) is kept in PREFIX.1.txt,
PREFIX.2.txt and so on.
"""
import json
import statistics
import subprocess
import sys

# What every entry of Google Benchmark's output holds; the rest are the benchmark's own counters.
STANDARD = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit"}


def main():
    args = sys.argv[1:]
    prefix = None
    if len(args) >= 2 and args[0] == "--stderr":
        prefix = args[1]
        args = args[2:]
    if len(args) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = int(args[0])
    command = args[1:] + ["--benchmark_format=json"]
    values = {}
    for run in range(1, runs + 1):
        done = subprocess.run(command, check=True, capture_output=True, text=True)
        if prefix:
            with open(f"{prefix}.{run}.txt", "w") as kept:
                kept.write(done.stderr)
        output = done.stdout
        for entry in json.loads(output)["benchmarks"]:
            if entry.get("error_occurred"):
                print(f"{entry['name']}: {entry.get('error_message', 'error')}", file=sys.stderr)
                return 1
            for key, value in entry.items():
                if key == "cpu_time" or (key not in STANDARD and isinstance(value, (int, float))):
                    values.setdefault(entry["name"], {}).setdefault(key, []).append(value)
    for name, counters in values.items():
        shown = []
        for key, samples in counters.items():
            median = statistics.median(samples)
            if key == "bytes_per_second":
                shown.append(f"MB/s={median / 1e6:.1f}")
            else:
                shown.append(f"{key}={median:.4g}")
        print(f"{name}: " + " ".join(shown) + f"  (median of {runs})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
