"""Keys on the page: letters reach the game only with the settings value keyboard_play on (off by
default); then Shift+H shows the hint that plans ahead, and a second Shift+H hides it."""

import unittest

import webpage


def hint(state):
    return state["game"]["hint"] if state["game"] else None


class KeysTest(unittest.TestCase):
    def test_shift_h_is_off_by_default_and_shows_the_planned_hint_with_keyboard_play(self):
        with webpage.session() as page:
            page.open_as_returning_player()
            page.wait_for_menu()
            page.tap(*webpage.NEW_GAME)
            page.wait_for_board()
            page.press("H")
            page.wait_game_seconds(0.5)
            self.assertIsNone(hint(page.state()), "Shift+H with keyboard play off")

            page.set_store({"files/settings.txt": "hexstars-settings 1\nkeyboard_play 1\n"})
            page.reload()
            page.wait_for_menu()
            page.tap(*webpage.NEW_GAME)
            page.wait_for_board()
            page.press("H")
            shown = page.wait_for_state(hint, "Shift+H shows a hint")
            cells = hint(shown)
            self.assertGreaterEqual(len(cells), 2, "the hinted group can be popped")
            colours = {shown["game"]["starMap"][row][col] for row, col in cells}
            self.assertEqual(len(colours), 1, "the hinted group is of one colour")
            page.press("H")
            page.wait_for_state(lambda s: s["game"] is not None and hint(s) is None, "a second Shift+H hides it")
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
