"""The log of a new player's run (the argument): a line for each fault, and failure when any. A new
player has no profiles file or saved game yet; nothing else may go wrong."""
import re
import sys

expected = re.compile(r'(Error open file: |file ")(userappdata:Brannock/Vesperdale/profiles\.dat|'
                      r'userprof:Saved Games/Brannock/Vesperdale/[0-9a-f]+\.dat)("? load failed!)?$')
faults = [line for line in open(sys.argv[1], errors="replace").read().splitlines()
          if re.search(r"error|warning|corrupt|fail|cannot|not found|missing|invalid", line, re.I)
          and not expected.search(line)]
for line in faults:
    print("FAIL: log:", line, file=sys.stderr)
sys.exit(1 if faults else 0)
