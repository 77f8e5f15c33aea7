"""A game left with the back key is saved in localStorage: the reloaded page offers Continue and
restores the board cell for cell, with its score and level."""

import unittest

import webpage


class ReloadTest(unittest.TestCase):
    def test_reloading_offers_continue_and_restores_the_board(self):
        with webpage.session() as page:
            board = page.start_new_game("test&seed=11")["game"]
            pair = webpage.same_colour_pair(board["starMap"])
            page.tap_cell(*pair)
            page.wait_for_state(lambda s: s["game"]["selection"], "a group is selected")
            page.tap_cell(*pair)
            page.wait_for_state(lambda s: s["game"]["score"] > 0 and s["game"]["pendingScore"] == 0,
                                "the pop is scored")
            page.wait_game_seconds(1)
            played = page.wait_for_state(lambda s: s["game"]["touchEnabled"], "the board has settled")["game"]

            page.press("\ue00c")  # Escape: the back key saves the game and goes to the menu
            page.wait_for_scene("main")
            stored = page.storage()
            self.assertEqual(stored.get("hexstars/host/haveMap"), "bool true")
            self.assertTrue(stored.get("hexstars/host/currMap", "").startswith("ints 10x11 "))

            page.reload()
            menu = page.wait_for_menu()
            self.assertEqual(menu["store"]["host"]["haveMap"], {"kind": "bool", "value": True},
                             "the reloaded menu offers Continue")
            page.tap(*webpage.CONTINUE)
            resumed = page.wait_for_board()["game"]
            self.assertEqual(resumed["starMap"], played["starMap"], "the board comes back cell for cell")
            self.assertEqual((resumed["score"], resumed["mapNumber"]), (played["score"], played["mapNumber"]))
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
