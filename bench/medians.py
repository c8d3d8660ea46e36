#!/usr/bin/env python3
"""Runs a benchmark program several times and prints the median of every counter per benchmark.

Usage: bench/medians.py RUNS PROGRAM [benchmark arguments...]
"""
import json
import statistics
import subprocess
import sys

# What every entry of Google Benchmark's output holds; the rest are the benchmark's own counters.
STANDARD = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit"}


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = int(sys.argv[1])
    command = sys.argv[2:] + ["--benchmark_format=json"]
    values = {}
    for _ in range(runs):
        output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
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
