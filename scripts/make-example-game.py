#!/usr/bin/env python3
"""Writes the example game of examples/ and checks it.

    scripts/make-example-game.py            write examples/game.txt, 1.txt, 2.txt, 10.txt
    scripts/make-example-game.py --check    check the files in examples/

The game is scored below as a list of events per half-inning; a small
simulator turns them into play lines (outs, counts, runners, pitch counts,
appearance entries) and a writer puts them out in exactly the form the
program saves.  The checker at the end reads the written bytes on its own,
without the simulator, so a slip in either shows up as a disagreement.

Standard library only.
"""

import argparse
import datetime
import glob
import os
import subprocess
import sys
import tempfile

# ---------------------------------------------------------------------------
# Codes of the game record.

BATTING, RUNNING, PINCH_HITTER, PINCH_RUNNER, PITCHING_CHANGE, DEFENSIVE_CHANGE = 1, 2, 3, 4, 5, 6

SINGLE = 0x1
DOUBLE = 0x2
TRIPLE = 0x4
HOME_RUN = 0x8
WALK = 0x10
HIT_BY_PITCH = 0x20
DROPPED_THIRD_STRIKE = 0x40
REACHED_ON_ERROR = 0x80
SACRIFICE = 0x100
STRIKEOUT = 0x200
OUT = 0x400
DOUBLE_PLAY = 0x800
STEAL_SECOND = 0x2000
STEAL_THIRD = 0x4000
RUNNER_OUT = 0x10000
FIELDERS_CHOICE = 0x40000
WILD_PITCH = 0x200000

RUNNING_RESULTS = {STEAL_SECOND, STEAL_THIRD, RUNNER_OUT, WILD_PITCH}
# Results on which the batter is credited with no run batted in.
NO_RBI_RESULTS = {REACHED_ON_ERROR, DOUBLE_PLAY, DROPPED_THIRD_STRIKE}

P, C, B1, B2, B3, SS, LF, CF, RF = range(1, 10)

MEMBER_COMMENT = "背番号/名前/交代回数/イニング・守備位置・打順/球数"

# 2026-05-16 (Sat) 13:00 in Tokyo.
GAME_TIME = int(
    datetime.datetime(2026, 5, 16, 13, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=9)))
    .timestamp())

# ---------------------------------------------------------------------------
# The two teams.  The first nine members are the starters in batting order
# (uniform number, name, position); the rest is the bench.

TEAM_BEF_NAME = "湊川ｼｰｶﾞﾙｽﾞ"
TEAM_BEF = [
    (7, "早瀬航太", CF),
    (6, "瀬戸口颯", SS),
    (9, "鳴海大輔", RF),
    (25, "岩城剛志", B1),
    (5, "能勢拓真", B3),  # 能 is 0x94 0x5C in CP932: a trail byte that looks like '\'
    (31, "桐谷俊介", LF),
    (3, "日比野誠", B2),
    (22, "真壁翔太", C),
    (18, "柚木崇", P),
    (11, "東條一樹", None),
    (14, "吉良蒼", None),
    (2, "奥寺健", None),
    (8, "西園寺陸", None),
    (10, "浅倉耕平", None),
    (32, "夏目凌", None),
]

TEAM_AFT_NAME = "白樺台ハヤブサ"
TEAM_AFT = [
    (1, "栗原歩", SS),
    (4, "宇佐美晴", B2),
    (8, "御子柴蓮", CF),
    (5, "轟大地", B3),
    (24, "相良光輝", RF),
    (3, "樋口雄大", B1),
    (33, "千早悠", LF),
    (2, "熊谷丈", C),
    (17, "氷室篤", P),
    (19, "若林駿", None),
    (21, "保科智也", None),
    (12, "柴崎秀", None),
    (6, "十河航", None),  # 十 is 0x8F 0x5C
    (26, "藤堂匠", None),
    (7, "一色迅", None),
]

# ---------------------------------------------------------------------------
# The game, event by event.
#
# ab(pitches, result, fielding, after, scored): an at-bat of the batter due up.
#   pitches: S strike, B ball, F foul, X put in play, D hit by the pitch.
#   after: the bases 1, 2, 3 after the play: '-' empty, 'B' the batter,
#     '1' '2' '3' the runner who stood on that base before.  A runner who
#     is neither on a base nor in `scored` is out; so is the batter.  On the
#     play that ends the half-inning, runners left on base are still listed.
#   scored: the runners who scored, lead runner first ('3', '2', '1', 'B').
# run(k, result, fielding, after, scored): a base-running play during the
#   next at-bat, on its k-th pitch.
# ph(number, position): a pinch hitter for the batter due up.
# pr(base, number): a pinch runner for the runner on that base.
# pc(number): the fielding team changes its pitcher.
# dc(position, number): a bench player takes over a fielding position.


def ab(pitches, result, fielding="", after="---", scored="", rbi=None):
    return ("ab", pitches, result, fielding, after, scored, rbi)


def run(k, result, fielding="", after="---", scored=""):
    return ("run", k, result, fielding, after, scored)


def ph(number, position):
    return ("ph", number, position)


def pr(base, number):
    return ("pr", base, number)


def pc(number):
    return ("pc", number)


def dc(position, number):
    return ("dc", position, number)


GAME = [
    # Top of the 1st: a single, steals of second and third, nothing comes of it.
    [
        ab("BSFX", OUT, "6-3"),
        ab("SBBX", SINGLE, "8", "B--"),
        run(2, STEAL_SECOND, "", "-1-"),
        ab("BSBFS", STRIKEOUT, "", "-2-"),
        run(1, STEAL_THIRD, "", "--2"),
        ab("BBX", OUT, "9", "--3"),
    ],
    # Bottom of the 1st: walk, sacrifice, a double brings him home.
    [
        ab("BBSBB", WALK, "", "B--"),
        ab("SX", SACRIFICE, "1-3", "-1-"),
        ab("BFX", DOUBLE, "7", "-B-", "2"),
        ab("SSBX", OUT, "4-3", "--2"),
        ab("BSSFX", OUT, "8", "--3"),
    ],
    # Top of the 2nd: a single wiped out by a double play.
    [
        ab("SBFX", SINGLE, "9", "B--"),
        ab("BX", DOUBLE_PLAY, "6-4-3", "---"),
        ab("SSBFFS", STRIKEOUT),
    ],
    # Bottom of the 2nd: a dropped third strike, a force-out.
    [
        ab("BBX", OUT, "5-3"),
        ab("SBSBS", DROPPED_THIRD_STRIKE, "2*3", "B--"),
        ab("BSX", OUT, "6-4", "B--"),
        ab("SSFX", OUT, "1-3", "1--"),
    ],
    # Top of the 3rd: single, sacrifice, run-scoring single.
    [
        ab("BSBBX", SINGLE, "7", "B--"),
        ab("SX", SACRIFICE, "3-4", "-1-"),
        ab("BBSX", SINGLE, "8", "B--", "2"),
        ab("BBSFX", OUT, "8", "1--"),
        ab("SBX", OUT, "5-3", "1--"),
    ],
    # Bottom of the 3rd: caught stealing, a triple left at third.
    [
        ab("BSBX", SINGLE, "9", "B--"),
        run(1, RUNNER_OUT, "2-6", "---"),
        ab("BSFBX", OUT, "7"),
        ab("SSX", TRIPLE, "9", "--B"),
        ab("BBBSB", WALK, "", "B-3"),
        ab("SBSS", STRIKEOUT, "", "1-3"),
    ],
    # Top of the 4th: two out, an error, then a two-run home run (unearned).
    [
        ab("SBFFS", STRIKEOUT),
        ab("BX", OUT, "4-3"),
        ab("BSX", REACHED_ON_ERROR, "6*3", "B--"),
        ab("BBSX", HOME_RUN, "7", "---", "1B"),
        ab("SX", OUT, "8"),
    ],
    # Bottom of the 4th: hit batsman, single, wild pitch, sacrifice fly.
    [
        ab("BSD", HIT_BY_PITCH, "", "B--"),
        ab("BFX", SINGLE, "8", "B1-"),
        run(2, WILD_PITCH, "", "-12"),
        ab("SBFX", OUT, "9", "--2", "3"),
        ab("BSSFS", STRIKEOUT, "", "--3"),
        ab("BX", OUT, "6-3", "--3"),
    ],
    # Top of the 5th: walk, a fielder's choice on a bunt, an inning-ending double play.
    [
        ab("SSBS", STRIKEOUT),
        ab("BBBSB", WALK, "", "B--"),
        ab("SX", FIELDERS_CHOICE, "1-6", "B1-"),
        ab("BSX", DOUBLE_PLAY, "4-6-3", "--2"),
    ],
    # Bottom of the 5th.
    [
        ab("BSX", OUT, "3"),
        ab("BBFX", SINGLE, "7", "B--"),
        ab("SBBFX", OUT, "8", "1--"),
        ab("BSBSX", OUT, "5-4", "B--"),
    ],
    # Top of the 6th: a pinch hitter for the second baseman drives in a run
    # with a fly and stays in at second.
    [
        ab("BBX", DOUBLE, "9", "-B-"),
        ab("SFBX", OUT, "6-3", "--2"),
        ab("BSBBB", WALK, "", "B-3"),
        ph(8, B2),
        ab("SBFX", OUT, "9", "1--", "3"),
        ab("BBSFX", OUT, "5", "1--"),
    ],
    # Bottom of the 6th: the starter leaves with one out; the run charged to
    # him scores off the reliever.
    [
        ab("SBSX", SINGLE, "8", "B--"),
        ab("BBSFX", OUT, "7", "1--"),
        pc(11),
        ab("BSBBX", DOUBLE, "7", "-B-", "1"),
        ab("SSFFS", STRIKEOUT, "", "-2-"),
        ab("BX", OUT, "4-3", "-2-"),
    ],
    # Top of the 7th: the home starter goes after a two-out walk.
    [
        ab("SSX", OUT, "1-3"),
        ab("BSX", SINGLE, "9", "B--"),
        ab("BSFX", OUT, "8", "1--"),
        ab("BBSBB", WALK, "", "B1-"),
        pc(19),
        ab("SBX", SINGLE, "7", "B1-", "2"),
        ab("BSSFX", OUT, "4", "12-"),
    ],
    # Bottom of the 7th.
    [
        ab("SBSS", STRIKEOUT),
        ab("BX", OUT, "8"),
        ab("BBSX", SINGLE, "7", "B--"),
        ab("SFBX", OUT, "6-3", "1--"),
    ],
    # Top of the 8th: single, sacrifice, a pinch runner scores and stays in left.
    [
        ab("BSX", SINGLE, "8", "B--"),
        ab("BX", SACRIFICE, "5-3", "-1-"),
        pr(2, 32),
        ab("BBSX", SINGLE, "9", "B--", "2"),
        ab("SBFS", STRIKEOUT, "", "1--"),
        ab("BBX", OUT, "9", "1--"),
    ],
    # Bottom of the 8th.
    [
        ab("BSBX", OUT, "3-1"),
        ab("SBBFX", SINGLE, "7", "B--"),
        ab("BX", DOUBLE_PLAY, "6-4-3"),
    ],
    # Top of the 9th: a defensive replacement in left field.
    [
        dc(LF, 7),
        ab("BSBFX", OUT, "7"),
        ab("SSBX", DOUBLE, "8", "-B-"),
        ab("BBBSB", WALK, "", "B2-"),
        ab("SX", DOUBLE_PLAY, "6-4-3", "--2"),
    ],
    # Bottom of the 9th: a pinch hitter for the pitcher starts a rally that
    # brings one run.
    [
        ph(6, -1),
        ab("BSBX", SINGLE, "8", "B--"),
        ab("SBX", DOUBLE, "9", "-B1"),
        ab("BFX", OUT, "6-3", "--2", "3"),
        ab("SBBSS", STRIKEOUT, "", "--3"),
        ab("BBSFX", OUT, "8", "--3"),
    ],
]

# ---------------------------------------------------------------------------
# The simulator.


class Team:
    def __init__(self, name, members):
        self.name = name
        self.members = [{"number": n, "name": nm, "apps": [], "pitches": 0} for n, nm, _ in members]
        self.index = {m["number"]: i for i, m in enumerate(self.members)}
        assert len(self.index) == len(self.members), "uniform numbers must differ"
        self.lineup = {}  # batting slot -> uniform number
        self.field = {}  # position -> uniform number
        for slot, (number, _, position) in enumerate(members[:9], start=1):
            self.lineup[slot] = number
            self.field[position] = number
            self.member(number)["apps"].append([0, position, slot])
        # The others start on the bench, as a substitution needs an entry to
        # follow (the program records one only for a member who has one).
        for number, _, _ in members[9:]:
            self.member(number)["apps"].append([0, -1, -1])
        assert sorted(self.field) == list(range(1, 10))
        self.due = 1
        self.curPitcher = self.field[P]

    def member(self, number):
        return self.members[self.index[number]]

    def slotOf(self, number):
        return next(s for s, n in self.lineup.items() if n == number)

    def positionOf(self, number):
        return next((p for p, n in self.field.items() if n == number), -1)

    def replace(self, out, inc, key, position):
        """`inc` takes over `out`'s batting slot and the given position from `key` on."""
        assert self.member(inc)["apps"] == [[0, -1, -1]], "a substitute comes in once"
        slot = self.slotOf(out)
        oldPosition = self.positionOf(out)
        self.lineup[slot] = inc
        if oldPosition > 0:
            del self.field[oldPosition]
        if position > 0:
            assert position not in self.field
            self.field[position] = inc
        self.member(out)["apps"].append([key, -1, -1])
        self.member(inc)["apps"].append([key, position, slot])


def defaultPlay(halfInning):
    return {
        "kind": 0, "halfInning": halfInning, "outs": 0, "balls": 0, "strikes": 0,
        "battingOrder": 0, "pitches": 0, "batter": 0, "fielder": 0, "pitcher": -1,
        "before": [-1, -1, -1], "after": [-1, -1, -1], "result": 0, "rbi": 0,
        "subBatter": -1, "subFielder": -1, "scored": [], "pitchSequence": "", "fieldingText": "",
    }


def countOf(pitches):
    """The count (balls, strikes) after the given pitches, none of which ended the at-bat."""
    balls = strikes = 0
    for p in pitches:
        if p == "B":
            balls += 1
        elif p == "S":
            strikes += 1
        elif p == "F":
            strikes = min(strikes + 1, 2)
        else:
            raise AssertionError("only the last pitch is put in play or hits the batter")
        assert balls < 4 and strikes < 3, pitches
    return balls, strikes


def checkPitchesEnd(pitches, result):
    last = pitches[-1]
    balls, strikes = countOf(pitches[:-1])
    if result in (STRIKEOUT, DROPPED_THIRD_STRIKE):
        assert last == "S" and strikes == 2, pitches
    elif result == WALK:
        assert last == "B" and balls == 3, pitches
    elif result == HIT_BY_PITCH:
        assert last == "D", pitches
    else:
        assert last == "X", pitches
    return balls, strikes


def fielderOf(text):
    star = text.find("*")
    return ord(text[star - 1 if star > 0 else 0]) - ord("0")


def advance(before, batter, after, scored):
    """Bases after a play and the runners who scored, from the DSL strings."""
    who = {"1": before[0], "2": before[1], "3": before[2], "B": batter}
    present = {k for k, v in who.items() if v is not None and v != -1}
    used = []
    bases = []
    for base, c in enumerate(after, start=1):
        if c == "-":
            bases.append(-1)
            continue
        assert c in present, (after, before)
        assert c == "B" or int(c) <= base, "runners do not go back"
        used.append(c)
        bases.append(who[c])
    for c in scored:
        assert c in present, (scored, before)
        used.append(c)
    assert len(used) == len(set(used)), (after, scored)
    outs = len(present) - len(used)
    return bases, [who[c] for c in scored], outs


def simulate():
    teams = [Team(TEAM_BEF_NAME, TEAM_BEF), Team(TEAM_AFT_NAME, TEAM_AFT)]
    plays = []
    halfRuns = []
    for h, events in enumerate(GAME):
        bat, fld = teams[h % 2], teams[1 - h % 2]
        outs = 0
        bases = [-1, -1, -1]
        runs = 0
        for i, ev in enumerate(events):
            assert outs < 3, "nothing happens after the third out"
            key = h * 3 + outs
            p = defaultPlay(h)
            p["outs"] = outs
            p["battingOrder"] = bat.due
            p["batter"] = bat.lineup[bat.due]
            p["pitcher"] = fld.index[fld.curPitcher]
            p["pitches"] = fld.member(fld.curPitcher)["pitches"]
            p["before"] = list(bases)
            p["after"] = list(bases)
            kind = ev[0]
            if kind == "ab":
                _, pitches, result, fielding, after, scored, rbi = ev
                p["kind"] = BATTING
                p["balls"], p["strikes"] = checkPitchesEnd(pitches, result)
                fld.member(fld.curPitcher)["pitches"] += len(pitches)
                p["pitches"] = fld.member(fld.curPitcher)["pitches"]
                bases, p["scored"], made = advance(bases, p["batter"], after, scored)
                if result in (STRIKEOUT, DROPPED_THIRD_STRIKE):
                    assert (result == STRIKEOUT) == (made > 0 and p["batter"] not in bases)
                p["result"] = result
                p["rbi"] = rbi if rbi is not None else (
                    0 if result in NO_RBI_RESULTS else len(p["scored"]))
                p["pitchSequence"] = pitches
                p["fieldingText"] = fielding
                p["fielder"] = fielderOf(fielding) if fielding else (
                    C if result in (STRIKEOUT, DROPPED_THIRD_STRIKE) else 0)
                bat.due = bat.due % 9 + 1
            elif kind == "run":
                _, k, result, fielding, after, scored = ev
                nextAb = next(e for e in events[i + 1:] if e[0] != "run")
                assert nextAb[0] == "ab", "a running play happens during an at-bat"
                assert 0 < k < len(nextAb[1])
                if result == WILD_PITCH:
                    assert nextAb[1][k - 1] == "B", "a wild pitch is a ball"
                p["kind"] = RUNNING
                p["balls"], p["strikes"] = countOf(nextAb[1][:k])
                p["pitches"] += k
                bases, p["scored"], made = advance(bases, None, after, scored)
                assert (made == 1) == (result == RUNNER_OUT)
                p["result"] = result
                p["fieldingText"] = fielding
                p["fielder"] = fielderOf(fielding) if fielding else 0
            elif kind == "ph":
                _, number, position = ev
                p["kind"] = PINCH_HITTER
                p["subBatter"] = number
                bat.replace(p["batter"], number, key, position)
            elif kind == "pr":
                _, base, number = ev
                out = bases[base - 1]
                assert out != -1
                p["kind"] = PINCH_RUNNER
                bat.replace(out, number, key, bat.positionOf(out))
                bases[base - 1] = number
            elif kind == "pc":
                _, number = ev
                p["kind"] = PITCHING_CHANGE
                p["subFielder"] = number
                fld.replace(fld.curPitcher, number, key, P)
                fld.curPitcher = number
            elif kind == "dc":
                _, position, number = ev
                p["kind"] = DEFENSIVE_CHANGE
                p["subFielder"] = number
                fld.replace(fld.field[position], number, key, position)
            else:
                raise AssertionError(kind)
            if kind in ("ab", "run"):
                outs += made
                assert outs <= 3
                runs += len(p["scored"])
            p["outs"] = outs
            p["after"] = list(bases) if outs < 3 else [-1, -1, -1]
            plays.append(p)
        assert outs == 3, f"half-inning {h} ends with three outs"
        halfRuns.append(runs)
    plays.append(defaultPlay(len(GAME)))  # the next at-bat, as the recorder leaves it
    return teams, plays, halfRuns


# ---------------------------------------------------------------------------
# The writer: the lines exactly as the program saves them.


def cp932(text):
    return text.encode("cp932")


def writeGame(teams, plays, halfRuns):
    out = []
    out.append(f"GAME {GAME_TIME}000")
    out.append("gameset 1")
    for tag, t in (("tmf", teams[0]), ("tml", teams[1])):
        # The batter due up (0-based batting slot) and the pitcher on the mound
        # (roster index) when the game ended.
        out.append(f"{tag} curBatter {t.due - 1}")
        out.append(f"{tag} curPitcher {t.index[t.curPitcher]}")
    lines = [cp932(s) for s in out]
    for tag, t in (("BEF", teams[0]), ("AFT", teams[1])):
        lines.append(cp932(f"TNA {tag} {t.name}"))
        lines.append(cp932(f"NMM {len(t.members)}"))
        lines.append(cp932("Member"))
        lines.append(cp932(MEMBER_COMMENT))
        for m in t.members:
            s = f"MEM {m['number']},{m['name']},{len(m['apps'])}"
            for key, position, order in m["apps"]:
                s += f",{key},{position},{order}"
            s += f",{m['pitches']}"
            lines.append(cp932(s))
    lines.append(b"Score")
    last = plays[-1]["halfInning"]
    runs = halfRuns + [0] * (36 - len(halfRuns))
    befTotal = sum(runs[0::2])
    aftTotal = sum(runs[1::2])
    lines.append(("SCB " + "".join(f"{runs[i]}," for i in range(0, last + 1, 2))
                  + f",{befTotal}").encode())
    lines.append(("SCA " + "".join(f"{runs[i]}," for i in range(1, last + 1, 2))
                  + f",{aftTotal}").encode())
    lines.append(f"NPL {len(plays)}".encode())
    for p in plays:
        items = [p["kind"], p["halfInning"], p["outs"], p["balls"], p["strikes"],
                 p["battingOrder"], p["pitches"], p["batter"], p["fielder"], p["pitcher"],
                 *p["before"], *p["after"], p["result"], p["rbi"], p["subBatter"],
                 p["subFielder"], len(p["scored"]), *p["scored"]]
        s = "PLY " + ",".join(str(v) for v in items)
        for text in (p["pitchSequence"], p["fieldingText"]):
            s += f",{len(cp932(text))}"
            if text:
                s += f",{text}"
        lines.append(cp932(s))
    return b"".join(line + b"\n" for line in lines)


def splitGame(data):
    """Cuts the file at line boundaries: header, rosters, score lines and the
    plays of the first three innings; the next three innings; the rest."""
    lines = data.split(b"\n")[:-1]
    cuts = []
    for i, line in enumerate(lines):
        if line.startswith(b"PLY "):
            h = int(line[4:].split(b",")[1])
            if len(cuts) == 0 and h >= 6 or len(cuts) == 1 and h >= 12:
                cuts.append(i)
    assert len(cuts) == 2
    part = lambda a, b: b"".join(x + b"\n" for x in lines[a:b])
    return [part(0, cuts[0]), part(cuts[0], cuts[1]), part(cuts[1], len(lines))]


PART_NAMES = ["1.txt", "2.txt", "10.txt"]


def build():
    teams, plays, halfRuns = simulate()
    data = writeGame(teams, plays, halfRuns)
    return data, splitGame(data)


# ---------------------------------------------------------------------------
# The checker.  It reads the bytes of the file on its own.

LEAD_BYTES = set(range(0x81, 0xA0)) | set(range(0xE0, 0xFD))


def splitItems(rest):
    """Splits at ',' outside double-byte characters.  Half-width katakana
    (0xA1-0xDF) are single bytes and do not swallow the separator after them."""
    items, cur, i = [], bytearray(), 0
    while i < len(rest):
        b = rest[i]
        if b in LEAD_BYTES and i + 1 < len(rest):
            cur += rest[i:i + 2]
            i += 2
            continue
        if b == ord(","):
            items.append(bytes(cur))
            cur = bytearray()
        else:
            cur.append(b)
        i += 1
    items.append(bytes(cur))
    return items


class Problems(list):
    def need(self, cond, msg):
        if not cond:
            self.append(msg)


PLAY_FIELDS = ["kind", "h", "outs", "balls", "strikes", "order", "pitches", "batter", "fielder",
               "pitcher", "b1", "b2", "b3", "a1", "a2", "a3", "result", "rbi", "subBatter",
               "subFielder"]


def readGame(data, problems):
    game = {"teams": [], "plays": [], "scb": None, "sca": None, "npl": None}
    team = None
    for n, line in enumerate(data.split(b"\n")[:-1], start=1):
        problems.need(line and not line.endswith(b"\r"), f"line {n}: empty or CR")
        if line.startswith(b"TNA "):
            team = {"name": line[8:], "members": [], "nmm": None}
            game["teams"].append(team)
        elif line.startswith(b"NMM "):
            team["nmm"] = int(line[4:])
        elif line.startswith(b"MEM "):
            it = splitItems(line[4:])
            count = int(it[2])
            problems.need(len(it) == 4 + 3 * count, f"line {n}: MEM item count")
            apps = [tuple(int(x) for x in it[3 + 3 * j:6 + 3 * j]) for j in range(count)]
            team["members"].append({"number": int(it[0]), "name": it[1], "apps": apps,
                                    "pitchCount": int(it[-1])})
        elif line.startswith(b"SCB ") or line.startswith(b"SCA "):
            game["scb" if line[2:3] == b"B" else "sca"] = line[4:].split(b",")
        elif line.startswith(b"NPL "):
            game["npl"] = int(line[4:])
        elif line.startswith(b"PLY "):
            it = line[4:].split(b",")
            v = [int(x) for x in it[:21]]
            c = v[20]
            rest = it[21 + c:]
            play = dict(zip(PLAY_FIELDS, v))
            play["scored"] = [int(x) for x in it[21:21 + c]]
            texts = []
            while rest:
                length = int(rest[0])
                texts.append(rest[1] if length else b"")
                problems.need(length == len(texts[-1]), f"line {n}: text length")
                rest = rest[2:] if length else rest[1:]
            problems.need(len(texts) == 2, f"line {n}: two texts")
            play["seq"], play["ftext"] = (texts + [b"", b""])[:2]
            play["line"] = n
            game["plays"].append(play)
    return game


def comesInFromTheBench(apps, key):
    """A substitute starts on the bench and has the entry of his coming in."""
    return apps[:1] == [(0, -1, -1)] and [a[0] for a in apps[1:2]] == [key]


def appearanceInForce(apps, key):
    for j, (start, _, _) in enumerate(apps):
        if start <= key and (j == len(apps) - 1 or apps[j + 1][0] > key):
            return apps[j]
    return None


def checkGame(data):
    pr = Problems()
    g = readGame(data, pr)
    plays = g["plays"]
    pr.need(len(g["teams"]) == 2, "two teams")
    pr.need(g["npl"] == len(plays), "NPL matches the PLY lines")
    for t in g["teams"]:
        pr.need(t["nmm"] == len(t["members"]), "NMM matches the MEM lines")
        numbers = [m["number"] for m in t["members"]]
        pr.need(len(set(numbers)) == len(numbers), "uniform numbers differ")
        pr.need(t["members"][0]["apps"][0][0] == 0, "out-based keys")
        for i, m in enumerate(t["members"]):
            keys = [a[0] for a in m["apps"]]
            pr.need(keys == sorted(keys), f"member {m['number']}: keys ascend")
            starter = m["apps"][0][1:] != (-1, -1)
            pr.need(keys[:1] == [0], f"member {m['number']}: an entry from the start")
            pr.need((i < 9) == starter, f"member {m['number']}: starters first")
            name = m["name"].decode("cp932")
            pr.need(2 <= len(name) <= 5, f"member {m['number']}: name length")
        pr.need(sorted(m["apps"][0][2] for m in t["members"][:9]) == list(range(1, 10)),
                "nine starting slots")
        pr.need(sorted(m["apps"][0][1] for m in t["members"][:9]) == list(range(1, 10)),
                "nine starting positions")

    pending = plays[-1]
    defaults = [0, plays[-2]["h"] + 1, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, 0, 0, -1, -1]
    pr.need([pending[k] for k in PLAY_FIELDS] == defaults and not pending["scored"]
            and pending["seq"] == pending["ftext"] == b"",
            "the last entry is the pending next at-bat, at its defaults")
    shown = plays[:-1]
    pr.need([p["h"] for p in shown] == sorted(p["h"] for p in shown), "half-innings in order")
    halves = sorted({p["h"] for p in shown})
    pr.need(halves == list(range(18)), "every half-inning of nine innings is there")

    runs = [0] * 36
    maxPitches = [{}, {}]
    nextSlot = [1, 1]
    for i, p in enumerate(shown):
        bat, fld = g["teams"][p["h"] % 2], g["teams"][1 - p["h"] % 2]
        side = p["h"] % 2
        where = f"play {i} (line {p['line']})"
        prev = shown[i - 1] if i > 0 and shown[i - 1]["h"] == p["h"] else None
        before = [p["b1"], p["b2"], p["b3"]]
        after = [p["a1"], p["a2"], p["a3"]]
        outsBefore = prev["outs"] if prev else 0
        if prev:
            pr.need([prev["a1"], prev["a2"], prev["a3"]] == before, f"{where}: runners carry on")
            pr.need(p["outs"] >= prev["outs"], f"{where}: outs never go down")
        else:
            pr.need(before == [-1, -1, -1], f"{where}: a half-inning starts with empty bases")
        nxt = shown[i + 1] if i + 1 < len(shown) else None
        ends = nxt is None or nxt["h"] != p["h"]
        pr.need((p["outs"] == 3) == ends, f"{where}: three outs end the half-inning")
        runs[p["h"]] += len(p["scored"])

        batNumbers = {m["number"]: m for m in bat["members"]}
        fldNumbers = {m["number"]: m for m in fld["members"]}
        for n in [p["batter"]] + [r for r in before + after if r != -1] + p["scored"]:
            pr.need(n in batNumbers, f"{where}: {n} is on the batting team")
        pr.need(0 <= p["pitcher"] < len(fld["members"])
                and fld["members"][p["pitcher"]]["pitchCount"] > 0,
                f"{where}: the pitcher index names a pitcher")
        pitcher = p["pitcher"]
        pr.need(p["pitches"] >= maxPitches[side].get(pitcher, 0), f"{where}: pitches only grow")
        maxPitches[side][pitcher] = max(p["pitches"], maxPitches[side].get(pitcher, 0))
        pr.need(b" " not in p["seq"] + p["ftext"], f"{where}: texts without blanks")
        if p["ftext"]:
            t = p["ftext"]
            star = t.find(b"*")
            pr.need(p["fielder"] == t[star - 1 if star > 0 else 0] - ord("0"),
                    f"{where}: fielder agrees with the fielding text")
        pr.need(0 <= p["balls"] <= 3 and 0 <= p["strikes"] <= 2, f"{where}: count")

        # Nobody comes or goes without being accounted for: every runner
        # before, and the batter of an at-bat, is on a base, scored or out.
        if p["kind"] in (BATTING, RUNNING):
            inPlay = [r for r in before if r != -1] + ([p["batter"]] if p["kind"] == BATTING else [])
            placed = [r for r in after if r != -1] if p["outs"] < 3 else []
            made = p["outs"] - outsBefore
            if p["outs"] < 3:
                pr.need(len(inPlay) == len(placed) + len(p["scored"]) + made,
                        f"{where}: runners accounted for")
            pr.need(set(placed + p["scored"]) <= set(inPlay), f"{where}: nobody appears")
            pr.need(p["subBatter"] == -1 and p["subFielder"] == -1, f"{where}: no substitute")
        else:
            pr.need(p["result"] == 0 and not p["scored"] and p["outs"] == outsBefore,
                    f"{where}: substitution records change nothing on the field")
            pr.need(p["kind"] == PINCH_RUNNER or after == before, f"{where}: runners stay")

        key = p["h"] * 3 + outsBefore
        if p["kind"] == BATTING:
            pr.need(p["order"] == nextSlot[side], f"{where}: batting order goes round")
            nextSlot[side] = p["order"] % 9 + 1
            app = appearanceInForce(batNumbers.get(p["batter"], {"apps": []})["apps"], key)
            pr.need(app is not None and app[2] == p["order"],
                    f"{where}: the batter bats in that slot at that moment")
            seq = p["seq"].decode()
            pr.need(seq.isalpha() and seq.isupper(), f"{where}: pitch letters")
            strikes = 0
            for c in seq[:-1]:
                strikes += c == "S" or (c == "F" and strikes < 2)
            pr.need((p["balls"], p["strikes"]) == (seq[:-1].count("B"), strikes),
                    f"{where}: the count agrees with the pitches")
        if p["kind"] in (PINCH_HITTER, PINCH_RUNNER):
            inc = p["subBatter"] if p["kind"] == PINCH_HITTER else next(
                a for a, b in zip(after, before) if a != b)
            out = p["batter"] if p["kind"] == PINCH_HITTER else next(
                b for a, b in zip(after, before) if a != b)
            pr.need(inc in batNumbers and comesInFromTheBench(batNumbers[inc]["apps"], key),
                    f"{where}: the substitute comes in from the bench at this moment")
            pr.need(out in batNumbers
                    and any(a[0] == key and a[1:] == (-1, -1) for a in batNumbers[out]["apps"]),
                    f"{where}: the replaced player leaves at this moment")
        if p["kind"] in (PITCHING_CHANGE, DEFENSIVE_CHANGE):
            inc = p["subFielder"]
            pr.need(inc in fldNumbers and comesInFromTheBench(fldNumbers[inc]["apps"], key),
                    f"{where}: the substitute comes in from the bench at this moment")
            if p["kind"] == PITCHING_CHANGE and inc in fldNumbers:
                pr.need(any(a[0] == key and a[1] == P for a in fldNumbers[inc]["apps"]),
                        f"{where}: a new pitcher")
                out = fld["members"][p["pitcher"]]["apps"] if 0 <= p["pitcher"] < len(
                    fld["members"]) else []
                pr.need(any(a[0] == key and a[1] == -1 for a in out),
                        f"{where}: the old pitcher leaves")

    for side, t in enumerate(g["teams"]):
        pitchers = {i for i, m in enumerate(t["members"]) if m["pitchCount"] > 0}
        pr.need(set(maxPitches[1 - side]) == pitchers, f"team {side}: pitchers are those who pitched")
        for i, n in maxPitches[1 - side].items():
            pr.need(t["members"][i]["pitchCount"] == n, f"team {side}: pitch count of member {i}")

    last = pending["h"]
    scb = [int(x) if x else None for x in g["scb"]]
    sca = [int(x) if x else None for x in g["sca"]]
    pr.need(scb[:-2] == runs[0:last + 1:2] and scb[-2] is None, "SCB agrees with the plays")
    pr.need(sca[:-2] == runs[1:last + 1:2] and sca[-2] is None, "SCA agrees with the plays")
    pr.need(scb[-1] == sum(runs[0::2]) and sca[-1] == sum(runs[1::2]), "totals agree")
    return pr, g, runs


def findReportTools(root):
    found = glob.glob(os.path.join(root, "build*", "src", "report", "nubara-report"))
    return sorted(f for f in found if os.access(f, os.X_OK))


def check(root, examples):
    failed = False

    def say(ok, what):
        nonlocal failed
        failed |= not ok
        print(("ok    " if ok else "FAIL  ") + what)

    files = {}
    for name in ["game.txt"] + PART_NAMES:
        with open(os.path.join(examples, name), "rb") as f:
            files[name] = f.read()
    data = files["game.txt"]
    generated, parts = build()
    say(generated == data, "game.txt is what this script writes")
    say(all(files[n] == p for n, p in zip(PART_NAMES, parts)), "the parts are what this script writes")
    say(b"".join(files[n] for n in PART_NAMES) == data, "1.txt + 2.txt + 10.txt join into game.txt")
    say(all(files[n].endswith(b"\n") and len(files[n]) > 0 for n in PART_NAMES),
        "each part ends at a line boundary")
    try:
        problems, g, runs = checkGame(data)
        summary = f"{len(g['plays'])} plays, {sum(runs[0::2])}-{sum(runs[1::2])}"
    except (ValueError, IndexError, KeyError, TypeError, StopIteration, AttributeError) as e:
        problems, summary = [f"cannot follow the file: {e!r}"], "unreadable"
    for p in problems:
        print("      " + p)
    say(not problems, f"the game is consistent ({summary})")
    for tool in findReportTools(root):
        name = os.path.relpath(tool, root)
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "saved.txt")
            r = subprocess.run([tool, "save", "-o", out, os.path.join(examples, "game.txt")],
                               capture_output=True, timeout=60)
            saved = open(out, "rb").read() if os.path.exists(out) else b""
        if r.returncode == 0 and not saved and not r.stdout:
            print(f"skip  {name} writes nothing yet")
            continue
        say(r.returncode == 0 and saved == data, f"{name} save gives the same bytes")
        if r.returncode != 0:
            print("      " + r.stderr.decode(errors="replace").strip())
        elif saved != data:
            a, b = data.split(b"\n"), saved.split(b"\n")
            n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            print(f"      first difference in line {n + 1}")
    return 1 if failed else 0


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="check the files instead of writing them")
    ap.add_argument("--dir", default=os.path.join(root, "examples"), help="the examples folder")
    args = ap.parse_args()
    if args.check:
        return check(root, args.dir)
    data, parts = build()
    os.makedirs(args.dir, exist_ok=True)
    for name, content in [("game.txt", data)] + list(zip(PART_NAMES, parts)):
        with open(os.path.join(args.dir, name), "wb") as f:
            f.write(content)
    print(f"wrote game.txt and {', '.join(PART_NAMES)} in {args.dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
