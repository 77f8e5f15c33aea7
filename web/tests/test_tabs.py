"""Leaving the page keeps the game, and two tabs of the page share one storage without undoing
each other: each sees the other's saved game, the best score only rises, and the props both
spent are both taken off."""

import unittest

import webpage

REFRESH = (400, 630)


def popped(page):
    """Pops a group of the settled board with the keys (H, Enter, Enter: the best one) and waits
    until its points are counted; the score then."""
    page.script("document.getElementById('canvas').focus()")
    page.press("h")
    page.wait_for_state(lambda s: s["game"]["hint"], "the hint is shown")
    page.press("\ue007")
    page.wait_for_state(lambda s: s["game"]["selection"], "the group is selected")
    page.press("\ue007")
    return page.wait_for_state(lambda s: s["game"]["score"] > 0 and s["game"]["pendingScore"] == 0,
                               "the pop is counted")["game"]["score"]


class LeavingTest(unittest.TestCase):
    def test_a_reload_in_the_middle_of_a_game_keeps_the_board(self):
        with webpage.session() as page:
            page.start_new_game("test&seed=11")
            popped(page)
            played = page.wait_for_state(lambda s: s["game"]["touchEnabled"], "the board has settled")["game"]
            # Leaving is seen by the page itself: the host's background entry is called on the way out.
            page.script("const plainLeave = Module._hexstars_leave;"
                        "Module._hexstars_leave = () => { sessionStorage.setItem('hexstarsLeft', 'yes'); plainLeave(); };")

            page.reload()
            self.assertEqual(page.script("return sessionStorage.getItem('hexstarsLeft')"), "yes",
                             "the page told the game it was going away")
            menu = page.wait_for_menu()
            self.assertEqual(menu["store"]["host"].get("haveMap"), {"kind": "bool", "value": True},
                             "the reloaded menu offers Continue")
            page.tap(*webpage.CONTINUE)
            resumed = page.wait_for_board()["game"]
            self.assertEqual(resumed["starMap"], played["starMap"], "the board comes back cell for cell")
            self.assertEqual((resumed["score"], resumed["mapNumber"]), (played["score"], played["mapNumber"]))
            self.assertEqual(webpage.console_errors(page.console()), [])


class TwoTabsTest(unittest.TestCase):
    def test_two_tabs_keep_the_higher_best_score_and_both_spends(self):
        with webpage.session() as first:
            first.open_as_returning_player("test&seed=11")
            first.set_store({"files/settings.txt": "hexstars-settings 1\npop_refreash_nums 5\n"})
            first.reload()
            first.wait_for_menu()
            first.tap(*webpage.NEW_GAME)
            first_board = first.wait_for_board()["game"]
            self.assertEqual(first_board["bestScore"], 0)
            tab_a = first.driver.current_window_handle

            # The second tab plays the best group, spends a refresh and leaves its game with back.
            first.driver.switch_to.new_window("tab")
            second = webpage.Page(first.driver, first.address)
            second.open("test&seed=12")
            second.wait_for_menu()
            second.tap(*webpage.NEW_GAME)
            second.wait_for_board()
            best = popped(second)
            second.wait_for_board()
            second.tap(*REFRESH)
            second.wait_for_state(lambda s: s["store"]["settings"].get("pop_refreash_nums") == 4, "B spends a refresh")
            second.wait_for_board()
            second.press("\ue00c")
            second.wait_for_scene("main")
            self.assertEqual(second.storage()["hexstars/host/maxScore"], "int %d" % best)
            saved = [int(cell) for cell in second.storage()["hexstars/host/currMap"].split(" ", 2)[2].split(",")]

            # The first tab, open all along, sees that game and best score, then pops a pair (fewer
            # points than the best group) and spends a refresh too.
            first.driver.switch_to.window(tab_a)
            host = first.wait_for_state(lambda s: s["store"]["host"].get("haveMap", {}).get("value"),
                                        "A sees B's saved game")["store"]["host"]
            self.assertEqual(host["maxScore"], {"kind": "int", "value": best}, "A sees B's best score")
            self.assertEqual(host["currMap"]["value"], saved, "A sees B's board")
            pair = webpage.same_colour_pair(first_board["starMap"])
            first.tap_cell(*pair)
            first.wait_for_state(lambda s: s["game"]["selection"], "a pair is selected")
            first.tap_cell(*pair)
            first_score = first.wait_for_state(lambda s: s["game"]["score"] > 0 and s["game"]["pendingScore"] == 0,
                                               "A's pop is counted")["game"]["score"]
            self.assertLess(first_score, best, "a pair is worth less than the best group")
            first.wait_for_board()
            first.tap(*REFRESH)
            first.wait_for_state(lambda s: s["store"]["settings"].get("pop_refreash_nums") == 3,
                                 "A's refresh is taken off the count B left")
            first.press("\ue00c")
            first.wait_for_scene("main")

            stored = first.storage()
            self.assertEqual(stored["hexstars/host/maxScore"], "int %d" % best, "the best score never falls")
            self.assertIn("pop_refreash_nums 3\n", stored["hexstars/files/settings.txt"], "both refreshes are spent")
            self.assertEqual(webpage.console_errors(first.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
