"""A game on the page: New Game deals a board, a click selects a group and a second click pops
it, and the test hook's state is the desktop player's state line."""

import json
import os
import subprocess
import tempfile
import unittest

import webpage


def desktop_state_line():
    """One state line of the desktop player, headless, on the menu."""
    player = os.environ.get("HEXSTARS_DESKTOP_PLAYER")
    if not player or not os.path.isfile(player):
        return None
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "script.txt")
        with open(script, "w") as out:
            out.write("wait 3\nstate\n")
        run = subprocess.run([player, "--headless", "--seed", "1", "--data-dir", os.path.join(work, "data"),
                              "--script", script], capture_output=True, text=True, timeout=60)
        return json.loads(run.stdout.splitlines()[-1])


def shape(value):
    """The keys of a JSON value, all the way down (lists by their first item)."""
    if isinstance(value, dict):
        return {key: shape(item) for key, item in value.items()}
    if isinstance(value, list):
        return [shape(value[0])] if value and isinstance(value[0], (dict, list)) else []
    if isinstance(value, bool):
        return "boolean"
    if isinstance(value, (int, float)):
        return "number"
    return type(value).__name__ if value is not None else None


class PlayTest(unittest.TestCase):
    def test_new_game_deals_a_board_and_clicks_select_and_pop_a_group(self):
        with webpage.session() as page:
            board = page.start_new_game("test&seed=7")
            game = board["game"]
            self.assertEqual(len(game["starMap"]), 10)
            self.assertTrue(all(len(row) == 11 and all(1 <= code <= 5 for code in row) for row in game["starMap"]),
                            "a full board of colour codes 1-5")
            self.assertEqual((game["score"], game["mapNumber"], game["selection"]), (0, 0, []))

            pair = webpage.same_colour_pair(game["starMap"])
            self.assertIsNotNone(pair, "the seeded board has two same-coloured stars side by side")
            page.tap_cell(*pair)
            selected = page.wait_for_state(lambda s: s["game"]["selection"], "a group is selected")
            selection = selected["game"]["selection"]
            self.assertIn(list(pair), selection)
            self.assertIn([pair[0], pair[1] + 1], selection)
            colour = game["starMap"][pair[0]][pair[1]]
            self.assertTrue(all(game["starMap"][r][c] == colour for r, c in selection), "one colour")
            page.wait_game_seconds(0.3)
            page.screenshot("board-selection")

            page.tap_cell(*pair)
            popped = page.wait_for_state(
                lambda s: sum(code == 0 for row in s["game"]["starMap"] for code in row) == len(selection),
                "the group's stars leave the board")
            self.assertEqual(popped["game"]["selection"], [])
            page.wait_for_state(lambda s: s["game"]["score"] + s["game"]["pendingScore"] > 0, "the pop scores")
            page.wait_game_seconds(1.5)
            page.screenshot("board")
            self.assertTrue(page.sounds, "the game played its sounds")
            self.assertTrue(page.script("return window.hexstars.effectsStarted.length > 0"),
                            "the sounds went out through Web Audio after the first click")
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_a_finger_is_the_touch_and_a_second_finger_is_ignored(self):
        with webpage.session() as page:
            page.open_as_returning_player("test&seed=3")
            page.wait_for_menu()
            page.finger_tap(*webpage.NEW_GAME, second_finger=webpage.EXIT)
            page.wait_for_scene("intro")
            self.assertNotIn("exitGame", page.host_calls, "the second finger pressed nothing")
            board = page.wait_for_board()["game"]
            pair = webpage.same_colour_pair(board["starMap"])
            page.finger_tap(*webpage.cell_point(*pair))
            selected = page.wait_for_state(lambda s: s["game"]["selection"], "a finger selects a group")
            self.assertIn(list(pair), selected["game"]["selection"])
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_the_state_hook_returns_the_desktop_players_state_line(self):
        desktop = desktop_state_line()
        if desktop is None:
            self.fail("HEXSTARS_DESKTOP_PLAYER names no desktop player to compare with (build build/ first)")
        with webpage.session() as page:
            page.open("test&seed=1")
            page.wait_for_menu()
            state = page.state()
            self.assertEqual(list(state), list(desktop), "the same keys in the same order")
            self.assertEqual(shape(state), shape(desktop))
            self.assertEqual(state["scene"], desktop["scene"])
            self.assertEqual(state["globals"], desktop["globals"])
            self.assertEqual(state["store"]["host"], desktop["store"]["host"],
                             "the same host store values after the same launch")


if __name__ == "__main__":
    unittest.main(verbosity=2)
