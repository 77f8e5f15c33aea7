"""The back key on the page: Escape, Backspace and the browser's back gesture (a history entry of
the page's own)."""

import unittest

import webpage


class BackKeyTest(unittest.TestCase):
    def test_escape_and_the_browsers_back_gesture_are_the_back_key(self):
        with webpage.session() as page:
            page.open_as_returning_player()
            for back in ("escape", "backspace", "gesture"):
                with self.subTest(back=back):
                    page.wait_for_menu()
                    page.tap(*webpage.NEW_GAME)
                    page.wait_for_board()
                    if back == "gesture":
                        page.driver.back()
                    else:
                        page.press("\ue00c" if back == "escape" else "\ue003")
                    page.wait_for_scene("main")
                    self.assertTrue(page.driver.current_url.endswith("index.html?test"), "the page stays")
                    page.wait_game_seconds(webpage.MENU_READY)
            page.driver.back()
            page.wait_for(lambda: page.script("return !document.getElementById('end-card').hidden"),
                          "the back gesture on the menu ends the game: the end card")
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
