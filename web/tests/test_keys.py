"""The page plays as the desktop does: the desktop's keys (Shift+H too, the hint that plans
ahead), unless the settings value keyboard_play is 0; the hover outline under the mouse; one
sound switch shared by the page and the game's loudspeaker; and the glyph switch kept in storage."""

import unittest

import webpage

GAME_LOUDSPEAKER = (50, 610)


class KeysTest(unittest.TestCase):
    def test_keys_hover_and_the_switches(self):
        with webpage.session() as page:
            board = page.start_new_game("test&seed=11")["game"]
            page.script("document.getElementById('canvas').focus()")

            with self.subTest("H outlines the best group, Enter twice pops it"):
                page.press("h")
                hinted = page.wait_for_state(lambda s: s["game"]["hint"], "the hint is shown")["game"]
                self.assertEqual(hinted["cursor"], hinted["hint"][0], "the cursor is put on the hint")
                page.press("\ue007")
                page.wait_for_state(lambda s: s["game"]["selection"], "Enter selects the cursor's group")
                page.press("\ue007")
                page.wait_for_state(lambda s: s["game"]["score"] + s["game"]["pendingScore"] > 0, "Enter pops it")

            with self.subTest("the arrows walk the cursor"):
                before = page.state()["game"]["cursor"]
                page.press("\ue012")  # left
                page.wait_for_state(lambda s: s["game"]["cursor"] != before, "the cursor moves")

            with self.subTest("R is the refresh button"):
                page.wait_for_board()
                page.press("r")
                page.wait_for_state(lambda s: s["store"]["settings"].get("pop_refreash_nums") == 0,
                                    "the refresh prop is used")

            with self.subTest("the mouse outlines the group under it"):
                board = page.wait_for_board()["game"]
                row, col = webpage.same_colour_pair(board["starMap"])
                x, y = page.page_point(*webpage.cell_point(row, col))
                box = (int(x) - 12, int(y) - 12, int(x) + 12, min(int(y) + 12, webpage.WINDOW_HEIGHT))
                page.hover(240, 790)
                page.wait_game_seconds(0.3)
                away = page.picture().colours(box, step=2)
                page.hover(*webpage.cell_point(row, col))
                page.wait_game_seconds(0.3)
                self.assertNotEqual(page.picture().colours(box, step=2), away, "the hovered group looks different")

            with self.subTest("the loudspeaker is the page's sound switch"):
                page.tap(*GAME_LOUDSPEAKER)
                page.wait_for_state(lambda s: not s["globals"]["HAVESOUND"], "the game's sound is off")
                page.wait_for(lambda: page.script("return localStorage.getItem('hexstars/page/music') === 'off'"),
                              "the page keeps the switch off")
                checked = page.script("return Array.from(document.querySelectorAll('.sound-setting input'))"
                                      ".map(box => box.checked)")
                self.assertEqual(checked, [False, False])

            with self.subTest("the page's switch turns the game's sound on at once"):
                page.press("\ue00c")
                page.wait_for_menu()
                page.tap(*webpage.ABOUT)
                page.wait_for(lambda: page.script("return document.getElementById('message').open"), "the about dialog")
                page.driver.find_element("css selector", "#settings .sound-setting input").click()
                page.wait_for_state(lambda s: s["globals"]["HAVESOUND"], "the game's sound is on")

            with self.subTest("the glyph switch is kept"):
                self.assertFalse(page.script("return document.getElementById('glyph-switch').checked"))
                page.driver.find_element("id", "glyph-switch").click()
                page.wait_for(lambda: "glyph_stars 1" in (page.storage().get("hexstars/files/settings.txt") or ""),
                              "the glyph setting is in storage")
                page.reload()
                page.wait_for_menu()
                page.tap(*webpage.ABOUT)
                page.wait_for(lambda: page.script("return document.getElementById('message').open"), "the about dialog")
                self.assertTrue(page.script("return document.getElementById('glyph-switch').checked"))
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_shift_h_shows_the_planned_hint_and_keyboard_play_0_takes_no_letters(self):
        def hint(state):
            return state["game"]["hint"] if state["game"] else None

        with webpage.session() as page:
            page.start_new_game()
            page.script("document.getElementById('canvas').focus()")
            page.press("H")
            shown = page.wait_for_state(hint, "Shift+H shows a hint")
            cells = hint(shown)
            self.assertGreaterEqual(len(cells), 2, "the hinted group can be popped")
            colours = {shown["game"]["starMap"][row][col] for row, col in cells}
            self.assertEqual(len(colours), 1, "the hinted group is of one colour")
            page.press("H")
            page.wait_for_state(lambda s: s["game"] is not None and hint(s) is None, "a second Shift+H hides it")

            page.set_store({"files/settings.txt": "hexstars-settings 1\nkeyboard_play 0\n"})
            page.reload()
            page.wait_for_menu()
            page.tap(*webpage.NEW_GAME)
            page.wait_for_board()
            page.script("document.getElementById('canvas').focus()")
            page.press("H")
            page.wait_game_seconds(0.5)
            self.assertIsNone(hint(page.state()), "Shift+H with keyboard play off")
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_the_glyphs_query_turns_the_glyphs_on(self):
        with webpage.session() as page:
            page.open("test&glyphs")
            page.wait_for_menu()
            self.assertEqual(page.script("return Module._hexstars_glyphs_on()"), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
