"""What the page does for the host's bridge and lifecycle: the dialogs, the end card, hiding the
page."""

import time
import unittest

import webpage


def frames_advance(page, seconds=0.5):
    before = page.state()["frame"]
    time.sleep(seconds)
    return page.state()["frame"] > before


class BridgeTest(unittest.TestCase):
    def test_about_and_more_games_open_the_pages_dialog(self):
        cases = [("about", webpage.ABOUT, "About Hexstars"), ("moreGame", webpage.MORE_GAMES, "More games")]
        with webpage.session() as page:
            page.open()
            page.wait_for_menu()
            for call, button, title in cases:
                with self.subTest(call=call):
                    page.tap(*button)
                    page.wait_for(lambda: page.script("return document.getElementById('message').open"),
                                  "the dialog opens")
                    self.assertEqual(page.script("return document.getElementById('message-title').textContent"), title)
                    page.wait_for_state(lambda s: call in page.host_calls, "the bridge call is in the state line")
                    page.press("\ue00c")  # Escape closes the dialog, and is no back key for the game
                    page.wait_for(lambda: not page.script("return document.getElementById('message').open"),
                                  "the dialog closes")
                    self.assertEqual(page.state()["scene"], "main")
            self.assertNotIn("exitGame", page.host_calls)
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_exit_shows_the_end_card_and_play_again_goes_on(self):
        with webpage.session() as page:
            page.open()
            page.wait_for_menu()
            page.tap(*webpage.EXIT)
            page.wait_for(lambda: page.script("return !document.getElementById('end-card').hidden"),
                          "the end card is shown")
            page.wait_for_state(lambda s: "exitGame" in page.host_calls, "the bridge's exit is called")
            time.sleep(0.2)
            self.assertFalse(frames_advance(page), "the game stands still behind the end card")
            page.driver.find_element("id", "play-again").click()
            page.wait_for(lambda: page.script("return document.getElementById('end-card').hidden"),
                          "the end card is gone")
            self.assertTrue(frames_advance(page), "the game runs again")
            self.assertEqual(page.state()["scene"], "main")
            self.assertEqual(webpage.console_errors(page.console()), [])


class LifecycleTest(unittest.TestCase):
    def test_a_hidden_page_sends_the_game_to_the_background(self):
        with webpage.session() as page:
            page.open()
            page.wait_for_scene("main")
            set_hidden = ("Object.defineProperty(document, 'hidden', {value: arguments[0], configurable: true});"
                          "document.dispatchEvent(new Event('visibilitychange'));")
            page.script(set_hidden, True)
            time.sleep(0.2)
            self.assertFalse(frames_advance(page), "no frames while hidden")
            page.script(set_hidden, False)
            self.assertTrue(frames_advance(page), "frames again once shown")
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_a_lost_webgl_context_is_made_again_and_the_game_goes_on(self):
        with webpage.session() as page:
            page.open()
            page.wait_for_menu()
            title = (100, 260, 380, 340)  # the title's letters, in the 480 x 800 picture
            self.assertGreater(len(page.picture().colours(title)), 20, "the menu is drawn")
            page.script("window.hexstarsLoseContext = document.getElementById('canvas')"
                        ".getContext('webgl').getExtension('WEBGL_lose_context');"
                        "window.hexstarsLoseContext.loseContext();")
            page.wait_for(lambda: page.script("return document.getElementById('canvas').getContext('webgl')"
                                              ".isContextLost()"), "the context is lost")
            self.assertFalse(frames_advance(page), "no frames without a context")
            page.script("window.hexstarsLoseContext.restoreContext();")
            page.wait_for(lambda: frames_advance(page, 0.2), "frames again once the context is back")
            page.wait_game_seconds(0.5)
            self.assertGreater(len(page.picture().colours(title)), 20, "the menu is drawn again, pictures and all")
            self.assertIn("web: the WebGL context is back; making the GL resources again", page.log)
            self.assertEqual(page.state()["scene"], "main")
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
