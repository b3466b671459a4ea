#!/usr/bin/env python3
"""Writes the sample world's text data into game/.

Run from anywhere: python3 tools/make_world.py
The files it writes are committed; this script is their source of truth, so
change the world here and run it again rather than editing game/ by hand.

Every room shares one geometry: the same bounds, entry points and doors, and a
pillar in the middle. Rooms differ in music, exits, extra walls and objects.
"""

from pathlib import Path

GAME = Path(__file__).resolve().parent.parent / "game"

# Room bounds (top, bottom, left, right), in twips.
BOUNDS = (240, 5760, 240, 8760)

# Where the hero arrives, (Top, Left), by the side of the exit he came through:
# through a "U" exit he arrives at the bottom, through an "R" exit at the left.
ENTRY = {"U": (5400, 4440), "D": (600, 4440), "R": (2880, 600), "L": (2880, 8400)}

# The door of each side: (line, low, high). "U"/"D" lines are a Top with a
# range of Left; "L"/"R" lines are a Left with a range of Top.
DOOR = {
    "U": (240, 4200, 4680),
    "D": (5760, 4200, 4680),
    "L": (240, 2640, 3120),
    "R": (8760, 2640, 3120),
}

# (name, x1, y1, x2, y2)
PILLAR = ("pillar", 3120, 1920, 4080, 2880)

# The room the game starts in, and the hero's start square there.
FIRST_ROOM = "map1-1"


def obj(sprite, kind, top, left):
    return (sprite, kind, top, left)


def item(sprite, top, left):
    return (sprite, "object", top, left)


class Room:
    def __init__(self, stem, music, exits, objects, walls=(), entry=None):
        self.stem = stem
        self.music = music
        self.entry = {**ENTRY, **(entry or {})}
        self.exits = list(exits)  # (side, target)
        self.objects = list(objects)
        self.walls = [PILLAR] + list(walls)

    def version(self, exits=None, objects=None):
        return Room(
            self.stem,
            self.music,
            self.exits if exits is None else exits,
            self.objects if objects is None else objects,
            self.walls[1:],
            self.entry,
        )

    def adding(self, objects=(), exits=()):
        return self.version(self.exits + list(exits), self.objects + list(objects))

    def text(self):
        lines = [self.music, 0, *BOUNDS]
        for side in "UDRL":
            lines += self.entry[side]
        lines.append(len(self.walls))
        for wall in self.walls:
            lines += wall
        lines.append(len(self.objects))
        for o in self.objects:
            lines += o
        lines.append(len(self.exits))
        for side, target in self.exits:
            lines += [target, side, *DOOR[side]]
        return "".join(f"{v}\n" for v in lines)


FENCE = ("fence", 240, 4320, 2760, 5040)

ROOMS = [
    Room("map1-1", "town", [("R", "map1-3"), ("U", "map6-1"), ("D", "map9-6")],
         [obj("shop", "still", 1560, 1920), obj("innk", "still", 1560, 6000),
          obj("lady", "wander", 4200, 2040), item("potion", 4680, 6600)],
         walls=[FENCE]),
    Room("map1-3", "field", [("L", "map1-1"), ("R", "sh1-9"), ("D", "sh1-1")],
         [obj("rat", "hostile", 1080, 6840), item("walk", 4680, 6600)]),
    # The room change puts a hero coming from map1-3 at this room's U entry,
    # though he comes down through map1-3's bottom door: it stands by the top
    # door, the way back.
    Room("sh1-1", "town", [("U", "map1-3")],
         [item("potion", 1560, 1920), item("rock", 1560, 6000)],
         entry={"U": ENTRY["D"]}),
    Room("sh1-9", "cave", [("L", "map1-3"), ("R", "map1-6")],
         [obj("bat", "hostile2", 1080, 6840)]),
    Room("map1-6", "field", [("L", "sh1-9"), ("D", "map2-5")],
         [obj("wolf", "hostile3", 1080, 6840), obj("fort1", "still", 1560, 1920),
          obj("city", "city", 4200, 6000)]),
    Room("map2-5", "field", [("U", "map1-6"), ("D", "sh4-11")],
         [obj("slime", "wanderhostile", 1080, 6840)]),
    Room("sh4-11", "cave", [("U", "map2-5"), ("R", "map6-1")],
         [obj("imp", "wanderhostile2", 1080, 6840)]),
    Room("map6-1", "town", [("L", "sh4-11"), ("R", "sh5-5"), ("D", "map1-1")],
         [obj("innk", "still", 1560, 6000), item("potion", 4680, 1920)]),
    Room("sh5-5", "cave", [("L", "map6-1"), ("R", "sh5-4")],
         [obj("ghoul", "wanderhostile3", 1080, 6840)]),
    Room("sh5-4", "cave", [("L", "sh5-5"), ("R", "sh5-10")],
         [obj("spider", "teleporter", 1080, 6840)]),
    Room("sh5-10", "cave", [("L", "sh5-4"), ("D", "map7-3")],
         [item("potion", 1560, 6000)]),
    Room("map7-3", "field", [("U", "sh5-10"), ("L", "map4-6")],
         [item("potion", 4680, 1920)]),
    Room("map4-6", "field", [("R", "map7-3"), ("L", "map5-3")],
         [obj("ghost", "teleporter3", 1080, 6840)]),
    Room("map5-3", "field", [("R", "map4-6"), ("U", "sh2-11")],
         [item("potion", 4680, 6600)]),
    Room("sh2-11", "cave", [("D", "map5-3"), ("U", "map9-1")],
         [item("potion", 4680, 1920)]),
    Room("map9-1", "field", [("D", "sh2-11"), ("R", "map9-6")], []),
    Room("map9-6", "town", [("L", "map9-1"), ("D", "level1c"), ("U", "map1-1")],
         [obj("innk3", "still", 1560, 6000), item("potion", 4680, 1920)]),
    Room("level1c", "cave", [("U", "map9-6"), ("R", "level1j")],
         [item("potion", 1560, 6000)]),
    Room("level1d", "cave", [("R", "level1c")],
         [item("key", 4680, 1920)]),
    Room("level1j", "boss", [("L", "level1c")],
         [item("potion", 4680, 6600)]),
]
BY_STEM = {room.stem: room for room in ROOMS}


def versions():
    """The story's other versions of rooms: (file name, room)."""
    r = BY_STEM
    to_level1d = ("L", "level1d")
    return [
        ("map1-3.da1", r["map1-3"].adding([item("key", 1560, 1920)])),
        ("sh1-9.da1", r["sh1-9"].adding([item("gem", 4680, 6600)])),
        ("map1-6.da1", r["map1-6"].adding([item("gem", 4680, 6600)])),
        ("map2-5.da1", r["map2-5"].adding([
            obj("lou", "still", 4680, 6000), item("key", 4680, 6600),
            obj("ru5m", "thrower", 1080, 1200)])),
        ("sh4-11.da1", r["sh4-11"].adding([item("gem", 4680, 6600)])),
        ("map6-1.da1", r["map6-1"].adding([item("key", 4680, 6600)])),
        ("sh5-5.da1", r["sh5-5"].adding([
            item("key", 4680, 6600), obj("wiz5m", "bigcheese", 1080, 1200)])),
        ("sh5-4.da1", r["sh5-4"].adding([
            item("key", 4680, 6600), obj("sa6m", "thrower2", 1080, 1200)])),
        ("sh5-10.da1", r["sh5-10"].adding([
            item("gem", 4680, 6600), obj("gob", "thrower3", 1080, 1200)])),
        ("map7-3.da1", r["map7-3"].adding([obj("ind", "still", 1560, 6000)])),
        ("map4-6.da1", r["map4-6"].adding([item("gem", 4680, 1920)])),
        ("map5-3.da1", r["map5-3"].adding([item("key", 1560, 1920)])),
        ("sh2-11.da1", r["sh2-11"].adding([item("gem", 4680, 6600)])),
        ("map9-1.da1", r["map9-1"].adding([obj("subgood", "wander", 1560, 1920)])),
        ("map9-6.da1", r["map9-6"].adding([
            item("key", 4680, 6600), obj("bud5m", "teleporter2", 1080, 1200)])),
        ("level1c.da1", r["level1c"].adding(exits=[to_level1d])),
        ("level1c.da2", r["level1c"].adding([item("key", 4680, 6600)], [to_level1d])),
        ("level1d.da1", r["level1d"].version(objects=[item("key", 1560, 1920)])),
        ("level1j.da1", r["level1j"].version(
            exits=[],
            objects=[obj("lboss", "boss1", 1080, 2040),
                     item("potion", 4680, 6600), item("potion", 4680, 1920)])),
    ]


# Speech: greeting items (one per line, no commas) and answer records
# (keyword, lines). Keywords the player can ask about are shown in brackets.
SPEECH = {
    "shop": (
        ["Welcome to my little shop!",
         "The shelves are bare since the [RAIDERS] came through.",
         "What this town needs is a [HERO]."],
        [("HERO", ["You? Well now. You have the look of one.",
                   "Take the east road into the fields.",
                   "Something shiny has turned up there. Fetch it and see where it leads."]),
         ("RAIDERS", ["They came out of the caves to the east and took everything.",
                      "Only a hero would dare follow them."])],
    ),
    "innk": (
        ["Welcome traveller! A warm bed and a fresh page in my ledger.",
         "Say [YES] and I will write your journey down.",
         "Or ask me for the [NEWS]."],
        [("NEWS", ["Monsters in the fields and worse in the caves.",
                   "Rest here before you go out there again."])],
    ),
    "innk3": (
        ["Come in out of the dark! Rooms are cheap tonight.",
         "Say [YES] and I will keep a record of your travels.",
         "Ask me about the [CELLAR] if you are brave."],
        [("CELLAR", ["Something big has been thumping around under the town.",
                     "I would stay up here by the fire if I were you."])],
    ),
    "lady": (
        ["Good day to you!",
         "The [SHOP] is just north of here and the [INN] is over to the east.",
         "Mind the fence on your way."],
        [("SHOP", ["The shopkeeper has been looking for a brave soul.",
                   "Go and have a word with him."]),
         ("INN", ["The innkeeper keeps a ledger of every traveller.",
                  "Tell him yes and your journey is written down."])],
    ),
    "fort1": (
        ["The gate of the fort is barred.",
         "A guard calls down from the wall: keep moving friend!",
         "The [ROAD] south is the only way on."],
        [("ROAD", ["Follow it south past the river.",
                   "Watch out for the slimes."])],
    ),
    "lou": (
        ["Psst! Down here. Name is Lou.",
         "That [KEY] beside me is not for grabbing.",
         "Whisper the old word [GUNGA] to me before you touch it."],
        [("GUNGA", ["Gunga! Ha! You know the word.",
                    "Now the key will work for you. Take it and head for the caves."]),
         ("KEY", ["Say the word first. Then take the key.",
                  "Grab it too early and it is just a lump of iron."])],
    ),
    "ind": (
        ["Halt. I watch over the western fields.",
         "Tell me stranger: is your road [PEACEFUL] or [VIOLENT]?"],
        [("VIOLENT", ["Then violent it shall be.",
                      "The fields to the west will wake. Find the gem they guard."]),
         ("PEACEFUL", ["Peaceful? Out here? Think again and come back."])],
    ),
    "subgood": (
        ["So you made it this far. Good.",
         "When you are ready to see this through to the [END] tell me."],
        [("END", ["So be it. Go back to the town on the hill to the east.",
                  "A key will be waiting there. Then go down below and bring your sword."])],
    ),
}


def speech_files():
    files = {}
    for stem, (greeting, answers) in SPEECH.items():
        files[f"{stem}.sph"] = "".join(f"{line}\n" for line in greeting)
        out = []
        for keyword, lines in answers:
            out += [keyword, str(len(lines)), *lines]
        files[f"{stem}2.sph"] = "".join(f"{line}\n" for line in out)
    return files


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_text(text, encoding="ascii", newline="\n")
    tmp.replace(path)


def lines(values):
    return "".join(f"{v}\n" for v in values)


def main():
    levels = GAME / "levels"
    for room in ROOMS:
        write(levels / f"{room.stem}.mst", room.text())
        write(levels / f"{room.stem}.dat", room.text())
    for name, room in versions():
        write(levels / name, room.text())

    stems = [room.stem for room in ROOMS]
    write(GAME / "mainlst.lst", lines(f"{s}.mst" for s in stems))
    write(GAME / "filel0.lst", lines(f"{s}.dat" for s in stems))
    for slot in range(1, 11):
        write(GAME / f"filel{slot}.lst", lines(f"{s}.s{slot}" for s in stems))
    write(GAME / "saves.drr", lines(["EMPTY", "level1", "1"] * 10))

    for name, text in speech_files().items():
        write(GAME / "char" / name, text)

    write(GAME / "saves" / ".gitkeep", "")


if __name__ == "__main__":
    main()
