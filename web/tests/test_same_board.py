"""For the same seed the page deals the same board as the desktop player: the same game code
over the same 48-bit generator (the C library's lrand48, in WebAssembly too)."""

import json
import os
import subprocess
import tempfile
import unittest

import webpage

SEEDS = (7, 4242, 2026)

# The same moves as the page's: the menu, New Game, the deal.
DESKTOP_SCRIPT = "wait %.2f\ntap %d %d\nwait 8\nstate\n" % (webpage.MENU_READY, *webpage.NEW_GAME)


def desktop_board(player, seed):
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        for key, value in webpage.RETURNING_PLAYER.items():
            kind, text = value.split(" ")
            subprocess.run([player, "--data-dir", data, "store", "set", key, kind, text], check=True,
                           capture_output=True, timeout=60)
        script = os.path.join(work, "script.txt")
        with open(script, "w") as out:
            out.write(DESKTOP_SCRIPT)
        run = subprocess.run([player, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script],
                             capture_output=True, text=True, timeout=120, check=True)
        state = json.loads(run.stdout.splitlines()[-1])
        assert state["scene"] == "game", "the desktop player is in the game: " + state["scene"]
        return state["game"]["starMap"]


class SameBoardTest(unittest.TestCase):
    def test_the_page_deals_the_desktop_players_board_for_the_same_seed(self):
        player = os.environ.get("HEXSTARS_DESKTOP_PLAYER")
        if not player or not os.path.isfile(player):
            self.fail("HEXSTARS_DESKTOP_PLAYER names no desktop player to compare with (build build/ first)")
        with webpage.session() as page:
            for seed in SEEDS:
                with self.subTest(seed=seed):
                    expected = desktop_board(player, seed)
                    dealt = page.start_new_game("test&seed=%d" % seed)["game"]["starMap"]
                    same = sum(a == b for row_a, row_b in zip(dealt, expected) for a, b in zip(row_a, row_b))
                    self.assertEqual(same, 110, "cells alike of 110 for seed %d:\npage    %s\ndesktop %s"
                                     % (seed, dealt, expected))
                    page.script("localStorage.clear()")
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
