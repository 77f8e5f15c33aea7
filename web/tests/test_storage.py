"""The host store and the settings file in localStorage: the settings file outlives the page, a
damaged one is kept aside, a full storage is reported once and loses no earlier value."""

import unittest

import webpage

REFRESH = (400, 630)


class StorageTest(unittest.TestCase):
    def test_the_settings_file_is_kept_in_local_storage(self):
        with webpage.session() as page:
            page.start_new_game()
            page.tap(*REFRESH)
            page.wait_for_state(lambda s: s["store"]["settings"].get("pop_refreash_nums") == 0,
                                "the refresh prop is used")
            self.assertEqual(page.storage().get("hexstars/files/settings.txt"),
                             "hexstars-settings 1\npop_refreash_nums 0\n", "the flushed file is in localStorage")
            page.reload()
            self.assertEqual(page.state()["store"]["settings"], {"pop_refreash_nums": 0},
                             "the reloaded page reads it back")
            self.assertEqual(webpage.console_errors(page.console()), [])

    def test_a_damaged_settings_file_is_kept_aside(self):
        with webpage.session() as page:
            page.open()
            page.set_store({"files/settings.txt": "pop_magic_nums lots"})
            page.reload()
            state = page.state()
            self.assertEqual(state["store"]["settings"], {})
            self.assertEqual(page.storage().get("hexstars/files/settings.txt.damaged"), "pop_magic_nums lots")
            self.assertTrue(any("damaged" in line for line in page.log), page.log)

    def test_a_full_storage_is_reported_once_and_keeps_the_earlier_values(self):
        with webpage.session() as page:
            page.start_new_game()
            earlier = page.storage()
            page.script("Storage.prototype.setItem = function () {"
                        " throw new DOMException('the quota is used up', 'QuotaExceededError'); };")
            page.press("\ue00c")  # the back key saves the game
            page.wait_for_scene("main")
            page.wait_game_seconds(webpage.MENU_READY)
            page.wait_for(lambda: page.script("return !document.getElementById('notice').hidden"),
                          "the page tells the player")
            self.assertEqual(page.script("return window.hexstars.events.filter(e => e === 'storageFull').length"), 1)
            refusals = [line for line in page.log + page.script("return window.hexstars.log")
                        if line.startswith("web storage:")]
            self.assertEqual(len(set(refusals)), 1, "one log line")
            self.assertEqual(page.storage(), earlier, "every earlier value is still stored")
            page.tap(*webpage.CONTINUE)
            page.wait_for_board()
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
