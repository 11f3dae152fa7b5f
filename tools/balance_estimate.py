#!/usr/bin/env python3
"""Rough play-through of map 101 from the reference tables and the upgrade formulas.

A model, not the game: the boat sails straight to the richest open area, drains as many fish
at once as it has rods (plus a short line-up time per fish), fills its cargo, sails home and
sells, then buys the cheapest of fishing speed, capacity and rods it can afford (and, from
grade 3 on, spends fish coins on storage and the fridge). It prints the moments that the
balance principles in CONTENT.md talk about. Run: python3 tools/balance_estimate.py
"""
import csv, math, os, struct, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "refdata")

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]

def table(name):
    with open(os.path.join(ROOT, name + ".tsv"), encoding="utf-8") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    header = lines[1].split("\t")
    return [dict(zip(header, l.split("\t"))) for l in lines[2:]]

def fish_speed(L): return round(f32(16 * f32(f32(1.06) ** (L - 1))), 1)
def cost(kind, L):
    if kind == "FishSpeed": return 5 if L < 2 else round(f32(18 * f32(f32(1.1) ** (L - 2)))) + 5
    if kind == "Capacity": return round(f32(25 * f32(f32(1.25) ** (L - 1))))
    if kind == "FishingRods": return 200 if L < 2 else round(f32(800 * f32(3.0 ** (L - 2)))) + 200
MAX = {"FishSpeed": 50, "Capacity": 50, "FishingRods": 5}
def extra_cost(L): return round(1 + 0.5 * L)          # ties to even, like the game
def storage(L): return 5 * L
def fridge(L): return 0 if L == 0 else round(f32(0.02 + f32(0.012 * (L - 1))), 3)

# Where the areas sit (z of the area's centre) and the home island; distances are along z
# plus a sideways leg, in world units.
AREA_POS = {101: (-14, 36), 102: (16, 48), 103: (-18, 92), 104: (20, 112),
            105: (-16, 160), 106: (18, 182), 107: (0, 222), 108: (0, 252)}
HOME = (-2, 6)
LINE_UP = 1.5    # seconds to bring the cone onto the next fish
SELL = 0.1       # seconds per fish unloaded

def boat_speed(): return (300 + 2 * 16) * 0.02       # ~6.6 units/s; upgrades barely move it

def exp_needed(grade): return min(int(f32(100 * f32(6.0 ** (grade - 1)))), 2147483647)

def main():
    fish = {int(r["AreaID"]): r for r in table("fish")}
    fences = sorted(int(r["UnlockLv"]) for r in table("fence"))
    band_of = {101: 1, 102: 1, 103: 2, 104: 2, 105: 3, 106: 3, 107: 4, 108: 5}
    lv = {"FishSpeed": 1, "Capacity": 1, "FishingRods": 1}
    st, fr = 0, 0
    t = gold = coins = 0.0
    grade, exp = 1, 0
    events, first = [], {}
    trip = 0
    while t < 45 * 60 and grade < 7:
        open_bands = 1 + sum(1 for g in fences if grade >= g)
        areas = [a for a in fish if band_of[a] <= open_bands]
        best = max(areas, key=lambda a: int(fish[a]["Price"]) / int(fish[a]["HP"]) ** 0.5 * 0
                   + band_of[a] * 1000 + int(fish[a]["Price"]))
        row = fish[best]
        hp, price, cap = int(row["HP"]), int(row["Price"]), int(row["Capacity"])
        drain = fish_speed(lv["FishSpeed"]) / 10
        capacity = lv["Capacity"] + 3 + storage(st)
        n = max(1, math.ceil(capacity / cap)) if capacity % cap else capacity // cap
        rods = lv["FishingRods"]
        ax, az = AREA_POS[best]
        dist = math.hypot(ax - HOME[0], az - HOME[1])
        area_max, respawn = int(row["AreaMax"]), int(row["RefreshTime"])
        catch_time, left, avail = 0.0, n, area_max
        while left > 0:
            batch = min(rods, left, avail)
            if batch == 0:                      # area emptied: wait for the first one back
                catch_time += respawn
                avail = area_max
                continue
            catch_time += hp / drain + LINE_UP * batch
            left -= batch
            avail -= batch
        dt = 2 * dist / boat_speed() + catch_time + SELL * n
        t += dt
        trip += 1
        unit_price = round(price * (1 + fridge(fr)), 1)
        gold += unit_price * n
        coins += int(row["FishCoin"]) * n
        for _ in range(n):
            exp += int(row["Exp"])
            if exp >= exp_needed(grade):
                exp -= exp_needed(grade)
                grade += 1
                events.append((t, f"grade {grade}"))
        if trip == 1:
            first["trip"] = (t, n, unit_price * n, hp / drain)
        # spend
        while True:
            options = [(cost(k, lv[k]), k) for k in lv if lv[k] < MAX[k]]
            c, k = min(options)
            if c > gold: break
            gold -= c
            lv[k] += 1
            if "upgrade" not in first: first["upgrade"] = (t, k, c)
        if open_bands >= 3:                      # the black market is in band 3
            while True:
                k = "st" if st <= fr else "fr"
                L = st if k == "st" else fr
                if L >= 10 or extra_cost(L) > coins: break
                coins -= extra_cost(L)
                if k == "st": st += 1
                else: fr += 1
        if trip % 5 == 0 or (events and events[-1][0] == t):
            events.append((t, f"trip {trip}: area {best}, {n} fish in {dt:.0f}s, drain "
                              f"{hp / drain:.1f}s each, speed L{lv['FishSpeed']} cap L{lv['Capacity']}"
                              f" rods {lv['FishingRods']} storage {st} fridge {fr}, gold {gold:.0f}"
                              f" coins {coins:.0f}"))
    t0, n0, g0, d0 = first["trip"]
    print(f"first trip: {n0} fish sold at {t0:.0f}s for {g0:.0f} gold (first fish drains in {d0:.1f}s)")
    tu, ku, cu = first["upgrade"]
    print(f"first upgrade: {ku} for {cu} gold at {tu:.0f}s")
    for tt, what in events:
        print(f"{tt / 60:6.1f} min  {what}")

if __name__ == "__main__":
    main()
