#!/usr/bin/env python3
"""Every test ctest runs gets the tests' whole environment, a timeout and a label, as ctest itself
lists them. Usage: test_properties.py CTEST BUILD_DIR ENTRY... (the environment's entries)."""
import json
import subprocess
import sys

ctest, build, environment = sys.argv[1], sys.argv[2], sys.argv[3:]
listed = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, capture_output=True, text=True)
if listed.returncode != 0:
    sys.exit("ctest cannot list the tests: " + listed.stderr)
tests = json.loads(listed.stdout)["tests"]
if not tests:
    sys.exit("ctest lists no tests")
faults = []
for test in tests:
    properties = {entry["name"]: entry["value"] for entry in test.get("properties", [])}
    lacks = []
    if properties.get("ENVIRONMENT") != environment:
        lacks.append("environment %s" % properties.get("ENVIRONMENT"))
    if not properties.get("TIMEOUT"):
        lacks.append("no timeout")
    if not properties.get("LABELS"):
        lacks.append("no label")
    if lacks:
        faults.append("%s: %s" % (test["name"], "; ".join(lacks)))
for fault in faults[:20]:
    print(fault)
if faults:
    sys.exit("%d of %d tests lack what they are meant to have" % (len(faults), len(tests)))
print("ok: %d tests" % len(tests))
