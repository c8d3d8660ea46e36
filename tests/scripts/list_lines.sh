#!/usr/bin/env bash
# The lines of a search room's list of things to find read whole on the screen, in the real game in a
# real X server: in the 800x600 window and in full screen on two larger screens, each with and
# without a window manager (openbox). Each run brings back a game saved at a chapter's start whose
# rooms list every name of theirs too long for a line at the list's full size (each count of a thing
# counted down), between two names that fit. It opens each room from the ship's plan and reads the
# list off the screen, scaled back to the game's picture. Every line must show its words as one of
# the list's faces draws them at its own size, where the line's text begins, over the notebook: the
# full face for a name that fits, else the largest smaller face that holds it on the line (glyphs
# scaled as they are drawn lose strokes on the way). Each letter of a smaller face must hold
# together in as many pieces as the same letter at full size. The lists are kept as PNG, four times
# larger, in the build's screenshots/list_lines/ folder for review.
set -euo pipefail
exe="$1"
src="$2"
source "$src/tests/scripts/lib/xvfb.sh"
for tool in openbox xprop xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
data="$(dirname "$exe")/data"
out="$(cd "$(dirname "$exe")/.." && pwd)/screenshots/list_lines"
rm -rf "$out"
mkdir -p "$out"

# The player's files for each run's start ("name chapter rooms full" each), in a folder of the
# run's name: the current player with the tips off, in full screen or not (data_home/), and a game
# saved at the start of a chapter whose rooms list the names to read (home/). What each room's list
# must show, line by line as pixels over the notebook, goes to the run's plan.json.
cat > "$tmp/prepare.py" <<'PY'
import json, os, re, sys, zipfile
src, data, folder = sys.argv[1:4]
sys.path.insert(0, src + "/tests/scripts/lib")
sys.path.insert(0, src + "/tests/game/app")
import bitmap_font
import pictures as P
import write_save_fixtures as F

def block(script, kind, name):
    """The properties of a widget of the GUI script, before its first child."""
    found = re.search(r"^\s*%s %s\s*\{(.*?)[{}]" % (kind, name), script, re.M | re.S)
    if not found:
        sys.exit("FAIL: main.agui has no %s %s" % (kind, name))
    return dict(re.findall(r"^\s*(\w+) (.*?)\s*$", found.group(1), re.M))

def sections(path):
    out, current = {}, None
    for text in open(path, encoding="utf-8"):
        text = text.split(";")[0].strip()
        header = re.match(r"\[(\w+)\]$", text)
        if header:
            current = out.setdefault(header.group(1), {})
        elif current is not None and "=" in text:
            key, value = (part.strip() for part in text.split("=", 1))
            current[key] = value
    return out

# The list's lines as the game's GUI script makes them: the first line's place and width, its faces.
zipped = zipfile.ZipFile(data + "/gui.zip")
gui = zipped.read("main.agui").decode("utf-8")
fontlist = gui[gui.index("fontlist"):]
fonts = dict(re.findall(r"^\s*(\w+) data:gui/(\S+)\s*$", fontlist[:fontlist.index("}")], re.M))
line = block(gui, "crossbutton", "item_line0")
panel = block(gui, "window", "info_spyroom")
faces = [line["Font"]] + line.get("FitFonts", "").split()
def face(name):
    text = zipped.read(fonts[name]).decode("utf-8")
    sheet = re.search(r"^Texture\s*=\s*(\S+)", text, re.M).group(1)
    return bitmap_font.Font(text, zipped.read(os.path.dirname(fonts[name]) + "/" + sheet))
loaded = {name: face(name) for name in faces}
full_face = loaded[faces[0]]
lx, ly, width, _ = (int(v) for v in line["AreaRect"].split())
px, py = (int(v) for v in panel["AreaRect"].split()[:2])
ink = [int(line["TextColor"].split()[0][i:i + 2], 16) for i in (2, 4, 6)]
# A line is one line of the full face high plus its margin, whatever face it takes.
step = full_face.height + int(line.get("VertMargin", "0"))
notebook = P.read_png(data + "/images/notebook.png")

def broken(text, name):
    """The letters of the words that the face draws in other pieces, of a quarter of full ink or
    more, than the full face."""
    return "".join(c for c in sorted(set(text)) if c != " " and
                   bitmap_font.pieces(loaded[name].glyph_coverage(c), 64) != bitmap_font.pieces(full_face.glyph_coverage(c), 64))

def expected(text, name, top):
    """The line's area below the top, from two pixels left of its text to its end, as it must show:
    the words' ink in the list's colour over the notebook."""
    cover = loaded[name].coverage(text)
    rows = []
    for j in range(step):
        row = []
        for i in range(-2, width):
            a = cover[j][i] if j < len(cover) and 0 <= i < len(cover[j]) else 0
            paper = P.pixel(notebook, lx + i, top + j)
            row += [round((p * (255 - a) + c * a) / 255) for p, c in zip(paper, ink)]
        rows.append(row)
    return rows

def run(name, chapter, rooms, full):
    records, plan = [], {"list": [px, py, notebook[0], notebook[1]], "line": [lx - 2, ly, width + 2, step], "rooms": {}}
    for room in rooms.split(","):
        texts = dict(re.findall(r'^(\S+)\s+"(.*)"\s*$', open("%s/loc/room_%s.txt" % (data, room), encoding="utf-8").read(), re.M))
        fitted, fitting = [], []
        for item_name, item in sections("%s/rooms/%s/items.ini" % (data, room)).items():
            objects = [o.strip() for o in item["Object"].split(",")]
            containers = [c.strip() for c in item.get("Containers", "").split(",") if c.strip()]
            parts = [(o, containers[0] if len(containers) == 1 else containers[k] if containers else o)
                     for k, o in enumerate(objects)]
            for remaining in range(1, len(parts) + 1):
                label = texts.get(item_name, texts.get("%s_%d" % (item_name, remaining)))
                entry = (item_name, parts, remaining, label, item.get("Clue") == "1")
                # A name the same for several counts is read once.
                if label is not None and label not in (e[3] for e in fitted + fitting):
                    (fitted if full_face.width(label) > width else fitting).append(entry)
        if not fitted:
            sys.exit("FAIL: %s lists no name too long for a line" % room)
        listed = fitting[:1] + fitted + fitting[-1:]
        lines = []
        for _, _, _, label, _ in listed:
            holding = [face for face in faces if loaded[face].width(label) <= width]
            # Without a face that holds it the line is still shown, for the review, and fails.
            face = holding[0] if holding else None
            if face and broken(label, face):
                sys.exit("FAIL: %s: \"%s\" in %s breaks letters apart as %s does not: %s" %
                         (room, label, face, faces[0], broken(label, face)))
            lines.append({"text": label, "face": face, "pixels": expected(label, face, ly + len(lines) * step) if face else None})
        plan["rooms"][room] = {"lines": lines, "button": [int(v) for v in block(gui, "roombutton", room)["AreaRect"].split()]}
        records.append((b"r:" + room.encode(),
                        F.spy_room_record([entry[:3] for entry in listed], sum(entry[4] for entry in listed))))
    player = F.profile(b"Mira", 0.0, 0.0, 0, 0, int(full))
    files = {"data_home/Brannock/Vesperdale/profiles.dat": F.container([(b"<profiles>", F.profiles_record(player, [player]))]),
             "home/Saved Games/Brannock/Vesperdale/%s.dat" % b"Mira".hex():
                 F.container([(b"app", F.app_record(int(chapter), 0, 0, 0, 0.0, 3, 1800.0, 0.0, 0.0, 0, 0, 0, 1))] + records),
             "plan.json": json.dumps(plan).encode()}
    for path, content in files.items():
        path = os.path.join(folder, name, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "wb").write(content)

for line in sys.stdin:
    run(*line.split())
P.write_png(folder + "/notebook.png", notebook)
PY

cat > "$tmp/player.py" <<'PY'
import json, sys, time
window, log, lib, plan_path, full, chapter, out = sys.argv[1:8]
window, full = int(window), full == "1"
sys.path.insert(0, lib)
import pictures as P
import xplayer as X
from xplayer import geometry, letterbox, to_screen
W, H = 800, 600
plan = json.load(open(plan_path))

def fail(what):
    # What the screen showed, for the review.
    try:
        P.write_png(out + "_failed.png", picture((0, 0, W, H)))
    except Exception:
        pass
    sys.exit("FAIL: %s (%s)" % (what, out.rsplit("/", 1)[-1]))

def logged(text):
    with open(log, errors="replace") as f:
        return f.read().count(text)

screen_size = geometry(X.root)[2:]

settled = None
def shown():
    """Where the picture shows on the screen (the same once the window has settled)."""
    return settled or letterbox(geometry(window))

def picture(area):
    """The picture's area (x, y, w, h) as the screen shows it: each pixel read at the first point of
    the screen that shows it, the game scaling the picture up from half a step in."""
    place = shown()
    def firsts(source, size):
        step = (source << 16) // size
        out = {}
        for i in reversed(range(size)):
            out[(step // 2 + i * step) >> 16] = i
        return out
    columns, lines = firsts(W, place[2]), firsts(H, place[3])
    x, y, w, h = area
    left, top = columns[x], lines[y]
    rows = X.rows(X.root, (place[0] + left, place[1] + top, columns[x + w - 1] - left + 1, lines[y + h - 1] - top + 1))
    if len(rows) != lines[y + h - 1] - top + 1:
        fail("cannot read the screen")
    pixels = bytearray()
    for j in range(h):
        row = rows[lines[y + j] - top]
        for i in range(w):
            at = (columns[x + i] - left) * 4
            pixels += bytes((row[at + 2], row[at + 1], row[at]))
    return w, h, bytes(pixels)

def until(condition, what, seconds=90):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.1)

def click_at(px, py, then, what, patience):
    """A click at the point of the screen that shows the picture's point, again after `patience`
    seconds until `then` holds."""
    if not X.click_until(*to_screen(shown(), px, py), then, patience):
        fail("timed out waiting for " + what)

def ready():
    x, y, w, h = geometry(window)
    return (x, y, w, h) == (0, 0) + screen_size if full else (w, h) == (W, H)

until(ready, "full screen" if full else "the window")
settled = shown()
# Play brings back the saved chapter on its plan.
click_at(675, 191, lambda: logged("GameApp: level %s from" % chapter), "chapter %s brought back by Play" % chapter, 5)
# Beside the runs' folders.
notebook = P.read_png(plan_path.rsplit("/", 2)[0] + "/notebook.png")
LIST = tuple(plan["list"])
lx, ly, lw, lh = plan["line"]

def list_shown():
    # The notebook's foot, below every line.
    return P.likeness(picture(LIST), (0, 0), notebook, (0, 300, 130, 50), step=3) > 0.9

failures = []
for room, listing in plan["rooms"].items():
    bx, by, bw, bh = listing["button"]
    # The plan lies right of the game's panel, 140 pixels wide; the panel's button takes the room
    # back to it.
    if room != next(iter(plan["rooms"])):
        click_at(70, 519, lambda: not list_shown(), "the ship's plan", 5)
    # A room's pictures take their time to load: a click again too soon would land in the room.
    click_at(140 + bx + bw // 2, by + bh // 2, list_shown, room + " opened from its button on the plan", 20)
    # The pointer away from the list, in the room's corner; the list read once it stands still.
    X.move(*to_screen(shown(), 150, 5))
    seen, before = picture(LIST), None
    while seen != before:
        time.sleep(0.5)
        before, seen = seen, picture(LIST)
    # The list as the game draws it, and as the screen shows it, both enlarged.
    zoom = 4
    rows = [b"".join(bytes(P.pixel(seen, i, j)) * zoom for i in range(seen[0])) * zoom for j in range(seen[1])]
    P.write_png("%s_%s.png" % (out, room), (seen[0] * zoom, seen[1] * zoom, b"".join(rows)))
    left, top = to_screen(settled, LIST[0], LIST[1])
    right, bottom = to_screen(settled, LIST[0] + LIST[2], LIST[1] + LIST[3])
    zoom = 2
    rows = [b"".join(bytes((row[i + 2], row[i + 1], row[i])) * zoom for i in range(0, len(row), 4)) * zoom
            for row in X.rows(X.root, (left, top, right - left, bottom - top))]
    P.write_png("%s_%s_screen.png" % (out, room), ((right - left) * zoom, len(rows) * zoom, b"".join(rows)))
    for k, line in enumerate(listing["lines"]):
        if not line["face"]:
            failures.append("%s, line %d \"%s\": no face of the list holds it on one line" % (room, k, line["text"]))
            continue
        top = ly + k * lh
        worst, where, wrong = 0, None, 0
        for j in range(lh):
            for i in range(lw):
                want = line["pixels"][j][i * 3:i * 3 + 3]
                off = max(abs(a - b) for a, b in zip(P.pixel(seen, lx + i, top + j), want))
                wrong += off > 24
                if off > worst:
                    worst, where = off, (LIST[0] + lx + i, LIST[1] + top + j)
        if wrong:
            failures.append("%s, line %d \"%s\": not its words as %s draws them at its own size: %d pixels differ, "
                            "by up to %d at %s" % (room, k, line["text"], line["face"], wrong, worst, where))

for failure in failures:
    print("FAIL: %s (%s)" % (failure, out.rsplit("/", 1)[-1]), file=sys.stderr)
sys.exit(1 if failures else 0)
PY

# Screen size, full screen or the window, window manager, and the chapter whose rooms the run
# opens: every search room, the window shown in a screen larger than itself so that a window
# manager's frame does not push it off the screen.
runs=("1024x768 0 1 4 chapel,stateroom" "1024x768 0 0 3 library" "1280x1024 1 1 2 galley"
      "1280x1024 1 0 5 venn_cabin" "1920x1080 1 1 6 ashcombe_room" "1920x1080 1 0 1 stateroom")
name() { echo "${1}_$([ "$2" = 1 ] && echo full || echo window)_$([ "$3" = 1 ] && echo openbox || echo bare)"; }
for run in "${runs[@]}"; do
  read -r size full manager chapter rooms <<<"$run"
  echo "$(name "$size" "$full" "$manager") $chapter $rooms $full"
done | python3 "$tmp/prepare.py" "$src" "$data" "$tmp" || fail "the saved games"
for run in "${runs[@]}"; do
  read -r size full manager chapter rooms <<<"$run"
  run="$(name "$size" "$full" "$manager")"
  rm -rf "$XDG_DATA_HOME" "$HOME/Saved Games"
  mkdir -p "$XDG_DATA_HOME"
  cp -r "$tmp/$run/data_home/." "$XDG_DATA_HOME/"
  cp -r "$tmp/$run/home/." "$HOME/"
  xvfb-run -a -s "-screen 0 ${size}x24" timeout -k 10 300 bash "$src/tests/scripts/lib/play_managed.sh" "$manager" "$exe" \
    "$log" quit "" "$tmp/player.py" "$tmp/$run/plan.json" "$full" "$chapter" "$out/$run" || fail "$run: status $?"
  grep -q "qp2d Engine stopped" "$log" || fail "$run: no stop line"
done
echo "ok"
