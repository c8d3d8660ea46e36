#!/usr/bin/env python3
"""How long a careful player who takes no hint spends on each chapter's lists, against its night.

Usage: tools/content/night_time.py [--content DIR] [--visible DIR] [--calibrate OLD_CONTENT]

A find costs a search whose time grows with the things drawn in the room, scaled by the thing's
DiffLevel and by how few of its pixels stand out from the picture (the figures RoomThings writes to
build/<dir>/screenshots/SearchRooms/RoomThings/EveryThingShowsInThePictureWithAllOnShow/<room>/
visible.txt); each further piece of a thing is a shorter search (the player knows what it looks
like), a piece carried to its place, a cover lifted and a door or drawer opened first each cost a few
seconds, and each room is entered once. Every room a
chapter asks things of must have its figures, each piece of its items among them: without them the
script stops with status 2 (ctest runs it after the RoomThings tests, which write them). The lists are
drawn as the game draws them (the level's MustBeItems, then ItemsCount by difficulty from what
MustNotBeItems leaves, CompositeLimit on pieces), many times, and the mean and the slowest list
are set against the chapter's Time. Talks, the salon, the cabin and the ship's plan stop the clock.

The search time of one thing in a room of the calibration size comes from chapter one as first
played: its list of ten things among the twenty-two the stateroom then held, finished in 210
seconds. --calibrate OLD_CONTENT works it out again from a copy of the content of that time.
"""
import argparse
import os
import random
import sys

# Chapter one as first played: seconds for the whole list, and the things the room then held.
CALIBRATION_SECONDS = 210.0
CALIBRATION_THINGS = 22
# Seconds of the search for an average thing in a room of CALIBRATION_THINGS, as --calibrate finds it.
BASE_SECONDS = 18.5
# Search time grows with the things in the room as (things / CALIBRATION_THINGS) ** GROWTH:
# 1 is a search that visits every thing, 0.5 one that is drawn to likely places first.
GROWTH = 0.75
# A thing of DiffLevel 0, 1, 2 takes so many times the search of an average thing.
DIFFICULTY = (0.6, 1.0, 1.6)
# A thing whose visible pixels are fewer than these takes so many times longer to see.
SMALL = ((300, 1.3), (450, 1.15))
# Each piece after a thing's first is a search of this share (its look is known by then).
NEXT_PIECE = 0.5
# Seconds: a piece carried to its place, a cover lifted, a door or drawer opened, a room entered.
CARRY, COVER, OPEN, ENTER = 3.0, 3.0, 6.0, 5.0
# The band of the night a careful player should have left in chapters three to six.
BAND = (0.25, 0.5)
SAMPLES = 2000


def read_ini(path):
    sections, current = {}, None
    with open(path, encoding="utf-8") as handle:
        for raw in handle:
            line = raw.split(";", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current[key.strip()] = value.strip()
    return sections


def names(value):
    return [part.strip() for part in value.split(",") if part.strip()]


class Missing(Exception):
    pass


def read_figures(visible_dir, room):
    """The pixels of each thing of the room that show, as RoomThings measured them."""
    path = os.path.join(visible_dir, room, "visible.txt")
    if not os.path.exists(path):
        raise Missing("no figures for %s: %s is missing" % (room, path))
    visible = {}
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            parts = line.split()
            if len(parts) == 2 and not line.startswith(";"):
                visible[parts[0]] = int(parts[1])
    return visible


class Room:
    def __init__(self, content, name, visible_dir):
        folder = os.path.join(content, "rooms", name)
        self.name = name
        objects = read_ini(os.path.join(folder, "objects.ini"))
        covers = {key for key, value in objects.items() if value.get("Class") == "RevealBody"}
        behind_doors = {value["EndObject"] for value in objects.values() if "EndObject" in value}
        visible = read_figures(visible_dir, name) if visible_dir else {}
        self.items = {}
        drawn = set()
        for key, value in read_ini(os.path.join(folder, "items.ini")).items():
            parts = names(value.get("Object", ""))
            pieces = [part for part in parts if part not in covers]
            drawn.update(pieces)
            self.items[key] = {
                "objects": set(parts),
                "pieces": len(pieces),
                # The game counts a cover among the clicks of a thing that comes in parts.
                "clicks": len(parts),
                "difficulty": min(2, max(0, int(value.get("DiffLevel", "1")))),
                "clue": value.get("Clue", "0") == "1",
                "carried": bool(value.get("Containers")),
                "covered": any(part in covers for part in parts),
                "behind_door": any(part in behind_doors for part in parts),
                "pixels": min((visible.get(part, 10**6) for part in pieces), default=10**6),
            }
            lacking = [part for part in pieces if visible_dir and part not in visible]
            if lacking:
                raise Missing("the figures of %s name no %s (written before the room changed?)" %
                                     (name, ", ".join(lacking)))
        self.things = len(drawn)

    def seconds(self, key, base):
        item = self.items[key]
        search = base * (self.things / CALIBRATION_THINGS) ** GROWTH * DIFFICULTY[item["difficulty"]]
        for limit, factor in SMALL:
            if item["pixels"] < limit:
                search *= factor
                break
        total = search * (1 + NEXT_PIECE * (item["pieces"] - 1))
        if item["carried"]:
            total += CARRY * item["pieces"]
        if item["covered"]:
            total += COVER
        if item["behind_door"]:
            total += OPEN
        return total


def choose(room, section, rng):
    """One list as the game draws it: what the level insists on, then by difficulty, hardest first."""
    must = [key for key in names(section.get("MustBeItems", "")) if key in room.items]
    barred = set(names(section.get("MustNotBeItems", "")))
    wanted = [int(x) for x in section.get("ItemsCount", "0 0 0").split()][:3]
    wanted += [0] * (3 - len(wanted))
    limit = int(section.get("CompositeLimit", "0"))
    chosen, used, composite = [], set(), 0

    def take(key):
        nonlocal composite
        chosen.append(key)
        used.update(room.items[key]["objects"])
        if room.items[key]["clicks"] > 1:
            composite += room.items[key]["clicks"]

    for key in must:
        take(key)
        own = room.items[key]["difficulty"]
        if wanted[own] > 0:
            wanted[own] -= 1
        elif any(wanted):
            wanted[max(range(3), key=lambda d: wanted[d])] -= 1
    free = [key for key in room.items if key not in must and key not in barred]
    for d in (2, 1, 0):
        while wanted[d] > 0:
            pool = [key for key in free if room.items[key]["difficulty"] == d and key not in chosen and
                    not (room.items[key]["objects"] & used)]
            if not pool:
                if d > 0:
                    wanted[d - 1] += wanted[d]
                else:
                    harder = [key for key in free if key not in chosen and not (room.items[key]["objects"] & used)]
                    if harder:
                        wanted[0] -= 1
                        take(rng.choice(harder))
                        continue
                wanted[d] = 0
                break
            key = rng.choice(pool)
            if room.items[key]["clicks"] > 1 and composite >= limit:
                used.update(room.items[key]["objects"])
                continue
            take(key)
            wanted[d] -= 1
    return chosen


def asks(section):
    """Whether a level's room section asks for things to find."""
    return sum(int(x) for x in section.get("ItemsCount", "0").split()) > 0


def chapters(content):
    folder = os.path.join(content, "levels")
    number = 1
    while os.path.exists(os.path.join(folder, "level%d.ini" % number)):
        yield number, read_ini(os.path.join(folder, "level%d.ini" % number))
        number += 1


def night(content, level, rooms, base, rng):
    """Mean and slowest seconds of the level's lists, and the rooms' list lengths."""
    plans = []
    for section_name, section in level.items():
        if not section_name.startswith("Room."):
            continue
        name = section_name[len("Room."):]
        if name not in rooms:
            if not os.path.exists(os.path.join(content, "rooms", name, "items.ini")):
                continue
            rooms[name] = Room(content, name, None)
        if asks(section):
            plans.append((rooms[name], section))
    totals, lengths = [], {}
    for _ in range(SAMPLES):
        total = 0.0
        for room, section in plans:
            chosen = choose(room, section, rng)
            lengths[room.name] = len(chosen)
            total += ENTER + sum(room.seconds(key, base) for key in chosen)
        totals.append(total)
    return sum(totals) / len(totals), max(totals), lengths


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--content", default=os.path.join(root, "content"))
    parser.add_argument("--visible", default=os.path.join(root, "build", "asan", "screenshots", "room_things"))
    parser.add_argument("--calibrate", help="a copy of the content as chapter one was first played")
    parser.add_argument("--base", type=float, default=None, help="seconds of an average search in the calibration room")
    args = parser.parse_args()
    rng = random.Random(1)

    base = args.base
    if args.calibrate:
        rooms = {}
        level = dict(chapters(args.calibrate))[1]
        # The search time is proportional to base: find the base that makes chapter one 210 seconds.
        unit, _, _ = night(args.calibrate, level, rooms, 1.0, rng)
        fixed, _, _ = night(args.calibrate, level, rooms, 0.0, rng)
        base = (CALIBRATION_SECONDS - fixed) / (unit - fixed)
        print("calibration: chapter one as first played takes %.1f s of search per unit; base %.2f s" % (unit - fixed, base))
    if base is None:
        base = BASE_SECONDS

    try:
        return judge(args.content, args.visible, base, rng)
    except Missing as missing:
        print("night_time: %s. RoomThings writes each room's figures (ctest -R RoomThings), or --visible "
              "names their folder." % missing, file=sys.stderr)
        return 2


def judge(content, visible, base, rng):
    """Each chapter's night against its band; 1 when one falls outside it."""
    rooms = {}
    print("base search %.2f s in a room of %d things, growth %.2f" % (base, CALIBRATION_THINGS, GROWTH))
    outside = []
    numbered = list(chapters(content))
    if not numbered:
        raise Missing("no chapters in %s" % os.path.join(content, "levels"))
    for number, level in numbered:
        # Every room the chapter asks things of, with its figures.
        for section_name, section in level.items():
            name = section_name[len("Room."):] if section_name.startswith("Room.") else None
            if not name or name in rooms or not asks(section):
                continue
            if not os.path.exists(os.path.join(content, "rooms", name, "items.ini")):
                raise Missing("chapter %d asks for things of %s, which has no items.ini" % (number, name))
            rooms[name] = Room(content, name, visible)
        mean, slowest, lengths = night(content, level, rooms, base, rng)
        time = float(level.get("General", {}).get("Time", "0"))
        if time <= 0:
            raise Missing("chapter %d has no Time" % number)
        left, left_slowest = 1 - mean / time, 1 - slowest / time
        lists = ", ".join("%s %d of %d" % (name, count, rooms[name].things) for name, count in lengths.items())
        print("chapter %d: %s; %.0f s mean, %.0f s slowest of %.0f s: %.0f%% left (%.0f%% slowest)" %
              (number, lists, mean, slowest, time, 100 * left, 100 * left_slowest))
        if number >= 3 and not (BAND[0] <= left_slowest and left <= BAND[1]):
            outside.append(number)
    if outside:
        print("outside the band of %.0f%% to %.0f%% left: chapters %s" %
              (100 * BAND[0], 100 * BAND[1], ", ".join(map(str, outside))))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
