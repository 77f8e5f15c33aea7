"""The page for every player: a live region says the screen, score, level and target; the game's
buttons are named elements the keyboard and assistive technology reach; zoom is not blocked; and
with storage blocked the notice says so, can be dismissed and leaves the game uncovered."""

import unittest

import webpage

BLOCKED_STORAGE = ("Object.defineProperty(window, 'localStorage', {get() {"
                   " throw new DOMException('the user blocked site data', 'SecurityError'); }});")


def button_names(page):
    """The names of the buttons in the accessibility tree that are not ignored."""
    nodes = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return {node["name"]["value"] for node in nodes
            if not node.get("ignored") and node.get("role", {}).get("value") == "button" and "name" in node}


class AccessTest(unittest.TestCase):
    def test_the_live_region_and_the_named_buttons(self):
        with webpage.session() as page:
            page.open_as_returning_player()
            page.wait_for_menu()
            viewport = page.script("return document.querySelector('meta[name=viewport]').content")
            self.assertNotIn("user-scalable", viewport, "zoom is not blocked")
            self.assertNotIn("maximum-scale", viewport)
            live = "return document.getElementById('live').textContent"
            page.wait_for(lambda: page.script(live) == "Main menu.", "the live region names the menu")
            self.assertEqual(page.script("return document.getElementById('live').getAttribute('aria-live')"), "polite")
            self.assertLessEqual({"New game", "Continue", "Exit", "More games", "About", "Sound"}, button_names(page))

            page.script("Array.from(document.querySelectorAll('#controls button'))"
                        ".find(b => b.textContent === 'New game').focus()")
            page.press("\ue007")  # Enter on the named button
            page.wait_for_board()
            page.wait_for(lambda: page.script(live).startswith("Level 1. Score 0 of target "),
                          "the live region says the level, score and target")
            names = button_names(page)
            self.assertLessEqual({"Magic star", "Refresh the board", "Sound"}, names)
            self.assertNotIn("New game", names, "the menu's buttons go with the menu")
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_blocked_storage_is_told_as_unavailable_and_the_notice_can_be_dismissed(self):
        with webpage.session() as page:
            page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": BLOCKED_STORAGE})
            page.open()
            page.wait_for_menu()
            page.wait_for(lambda: page.script("return !document.getElementById('notice').hidden"), "the notice")
            text = page.script("return document.getElementById('notice-text').textContent")
            self.assertIn("unavailable", text)
            self.assertNotIn("full", text)
            notice_bottom, canvas_top = page.script(
                "return [document.getElementById('notice').getBoundingClientRect().bottom,"
                " document.getElementById('canvas').getBoundingClientRect().top];")
            self.assertGreaterEqual(canvas_top, notice_bottom, "the notice covers none of the game")
            page.driver.find_element("id", "notice-close").click()
            self.assertTrue(page.script("return document.getElementById('notice').hidden"))
            self.assertEqual(page.script("return document.getElementById('canvas').getBoundingClientRect().top"), 0)
            page.tap(*webpage.NEW_GAME)
            page.wait_for_board()


if __name__ == "__main__":
    unittest.main(verbosity=2)
