#!/usr/bin/env python3
"""Writes an input script of random play: walking both ways, the flashlight, using things,
climbing, the pause menu opened and closed, for as many seconds as asked. The same seed
writes the same script. Used by tools/soak/run to keep the game busy for a game hour.

    tools/soak/random_input.py --seconds 3600 --seed 1 > soak.script
"""
import argparse
import random

KEYS = ["<Keyboard>/e", "<Keyboard>/f", "<Keyboard>/space"]
WALK = ["<Keyboard>/a", "<Keyboard>/d"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=3600)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    t = 0.5
    print("# random play, seed %d, %g s" % (args.seed, args.seconds))
    while t < args.seconds - 2:
        roll = rng.random()
        if roll < 0.45:
            hold = round(rng.uniform(0.2, 4.0), 2)
            print("at %.2f hold %s %.2f" % (t, rng.choice(WALK), hold))
            t += hold + 0.05
        elif roll < 0.85:
            print("at %.2f tap %s" % (t, rng.choice(KEYS)))
            t += round(rng.uniform(0.1, 1.5), 2)
        elif roll < 0.95:
            # The pause menu, open for a moment and closed again.
            print("at %.2f tap <Keyboard>/escape" % t)
            t += round(rng.uniform(0.3, 2.0), 2)
            print("at %.2f tap <Keyboard>/escape" % t)
            t += 0.5
        else:
            print("at %.2f focus-lost" % t)
            t += 1.0
            print("at %.2f tap <Keyboard>/escape" % t)
            t += 0.5


if __name__ == "__main__":
    main()
