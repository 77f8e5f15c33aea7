"""The page starts the game: the menu appears, drawn sharp and letterboxed, with the host's
first-run values in localStorage and nothing wrong in the console."""

import unittest

import webpage


class PageStartTest(unittest.TestCase):
    def test_the_main_menu_appears_and_the_first_run_values_are_in_local_storage(self):
        with webpage.session() as page:
            page.open()
            state = page.wait_for_menu()
            page.wait_game_seconds(1.7)
            page.screenshot("menu")
            self.assertEqual(state["scene"], "main")
            self.assertIsNone(state["game"])
            self.assertTrue(state["globals"]["HAVESOUND"], "the page's sound switch is on by default")
            stored = page.storage()
            self.assertEqual(stored.get("hexstars/host/isFirst"), "bool false",
                             "the launch's first-run value is written through to localStorage")
            for key in stored:
                self.assertTrue(key.startswith("hexstars/"), "every key under the page's prefix: " + key)
            self.assertEqual(state["store"]["host"]["isFirst"], {"kind": "bool", "value": False})
            self.assertTrue(page.script("return document.getElementById('music-switch').hidden"),
                            "no room for the corner sound switch beside a game that fills the window")
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_the_canvas_fills_the_window_in_device_pixels(self):
        cases = [(480, 800, 1), (900, 700, 2), (360, 640, 3)]
        for width, height, ratio in cases:
            with self.subTest(window=(width, height), pixel_ratio=ratio), \
                    webpage.session(width=width, height=height, pixel_ratio=ratio) as page:
                page.open()
                page.wait_for_scene("main")
                size = page.script("const c = document.getElementById('canvas');"
                                   "return [c.clientWidth, c.clientHeight, c.width, c.height];")
                self.assertEqual(size[:2], [width, height], "the canvas fills the window")
                self.assertEqual(size[2:], [width * ratio, height * ratio], "one canvas pixel per device pixel")
                self.assertEqual(webpage.console_errors(page.console()), [])

    def test_a_wide_window_letterboxes_the_game_in_black_with_the_sound_switch_beside_it(self):
        with webpage.session(width=1000, height=600) as page:
            page.open()
            page.wait_for_menu()
            picture = page.picture()
            game_left = (1000 - 600 * 480 / 800) / 2
            self.assertEqual(picture.colours((20, 20, int(game_left) - 20, 500)), {(0, 0, 0)}, "black borders")
            self.assertEqual(picture.colours((int(1000 - game_left) + 20, 20, 980, 580)), {(0, 0, 0)})
            self.assertGreater(len(picture.colours((int(game_left) + 10, 20, int(1000 - game_left) - 10, 580))), 20,
                               "the game between them")
            self.assertFalse(page.script("return document.getElementById('music-switch').hidden"),
                             "the sound switch sits in the border")

    def test_the_pages_sound_switch_is_the_hosts_music_switch(self):
        with webpage.session() as page:
            page.open()
            page.set_store({"page/music": "off"})
            page.reload()
            state = page.wait_for_menu()
            self.assertFalse(state["globals"]["HAVESOUND"], "the menu turns the game's sound off")
            self.assertIn("isJniMusicOpen", page.host_calls)
            checked = page.script("return Array.from(document.querySelectorAll('.sound-setting input'))"
                                  ".map(box => box.checked)")
            self.assertEqual(checked, [False, False])

    def test_without_webgl_the_page_says_why_nothing_is_drawn(self):
        with webpage.session(browser_flags=["--disable-webgl"]) as page:
            page.driver.get(page.address + "index.html?test")
            page.wait_for(lambda: page.script("return !document.getElementById('notice').hidden"),
                          "the page's notice")
            self.assertIn("no WebGL", page.script("return document.getElementById('notice').textContent"))
            self.assertIn("web: this browser gives the page no WebGL context; the game cannot be drawn",
                          page.script("return window.hexstars.log"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
