#!/usr/bin/env python3
"""Writes the save files the game's tests compare against, byte by byte from the file layouts,
independently of the game's own code.

Usage: write_save_fixtures.py OUTPUT_FOLDER

Files written:
  empty.dat            a container without records
  profiles_player.dat  profiles.dat with the default profile "PLAYER" only
  profiles_many.dat    profiles.dat with fourteen profiles (longer than the scramble period of 255 bytes)
  player_save.dat      a player's save: "app", then two child records
The values in here are repeated in tests/game/app/*_test.cpp; keep the two in step.
"""
import os
import struct
import sys

VERSION = 2386


def checksum(data):
    accumulator = 0
    total = 0
    for byte in reversed(data):
        accumulator ^= byte
        total = (total + accumulator) & 0xFFFFFFFF
    return total


def scramble(data):
    return bytes(byte ^ (i % 255) ^ 0x3C for i, byte in enumerate(data))


def container(records, version=VERSION):
    """records: list of (name bytes, data bytes)."""
    plain = struct.pack('<iI', version, len(records))
    for name, data in records:
        plain += name + b'\0' + struct.pack('<i', len(data)) + data
    plain += struct.pack('<I', checksum(plain))
    return scramble(plain)


def profile(name, sound, music, vsync, show_tips, fullscreen):
    return name + b'\0' + struct.pack('<ffBBB', sound, music, vsync, show_tips, fullscreen)


def profiles_record(current, slots):
    return current + struct.pack('<i', len(slots)) + b''.join(slots)


def app_record(level, stage, scene, closed, end_timer, hints, time_left, time_at_end, total,
               regular_end, salon, detective, map_seen):
    data = struct.pack('<iiBBfiffdBBBB', level, stage, scene, closed, end_timer, hints,
                       time_left, time_at_end, total, regular_end, salon, detective, map_seen)
    assert len(data) == 38
    return data


def spy_room_record(items, clues=0, visits=0):
    """A search room's record: its list of things to find, none found yet, no state bytes (the room
    keeps those its level gave it). items: (name, [(object, container or '')], remaining) each."""
    data = struct.pack('<iiiiiii', clues, 0, len(items), 0, 0, -1, len(items))
    for name, parts, remaining in items:
        data += name.encode() + b'\0' + struct.pack('<i', len(parts))
        for obj, container in parts:
            data += obj.encode() + b'\0' + container.encode() + b'\0'
        data += struct.pack('<i', remaining)
    return data + struct.pack('<ii', 0, visits)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {}

    files['empty.dat'] = container([])
    # The worked example of the format.
    assert files['empty.dat'] == bytes.fromhex('6E343E3F38393A3B50353637')
    assert checksum(b'abc') == 0xC4

    player = profile(b'PLAYER', 1.0, 1.0, 1, 1, 1)
    files['profiles_player.dat'] = container([(b'<profiles>', profiles_record(player, [player]))])
    assert len(files['profiles_player.dat']) == 67

    names = [b'Mira', b'PLAYER', b'player', b'\xc9mile', b'Oskar Lindqvist', b'Tess Harrow', b'Quentin Vale',
             b'Ada Morrow', b'Bram Osterly', b'Cora Fenwick', b'Dov Pellam', b'Elsa Brightwater',
             b'Finn Marlowe', b'Greta Sunderby']
    # The current player is also the first slot, as after any confirmed choice.
    current = profile(b'Mira', 0.5, 0.25, 0, 1, 0)
    slots = [current]
    for i, name in enumerate(names[1:], 1):
        slots.append(profile(name, i / 16.0, 1.0 - i / 32.0, i % 2, (i // 2) % 2, (i // 4) % 2))
    files['profiles_many.dat'] = container([(b'<profiles>', profiles_record(current, slots))])
    assert len(files['profiles_many.dat']) > 255

    app = app_record(3, 2, 0, 1, 1.5, 4, 321.25, 12.5, 4567.125, 1, 0, 1, 1)
    files['player_save.dat'] = container([
        (b'app', app),
        (b'<tip_manager>', bytes([1, 2, 3, 4, 5])),
        (b'r:cabin', b''),
    ])

    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
