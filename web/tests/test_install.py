"""The page installs as an app and plays offline: the browser finds nothing missing for the
install, and after one visit a reload with the server gone reaches the main menu."""

import unittest

import webpage


class InstallTest(unittest.TestCase):
    def test_the_page_is_installable_and_reloads_offline(self):
        with webpage.browser() as driver:
            with webpage.served(webpage.page_folder()) as address:
                page = webpage.Page(driver, address)
                page.open()
                page.wait_for_menu()
                # The worker takes the page over once it has kept every file.
                page.wait_for(lambda: page.script("return navigator.serviceWorker.controller !== null"),
                              "the service worker keeps the page")
                errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
                self.assertEqual(errors, [], "nothing keeps the browser from installing the page")
                manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
                self.assertEqual(manifest.get("errors"), [], manifest)
            # The server is gone: only the kept copy can answer.
            page.reload()
            menu = page.wait_for_menu()
            self.assertEqual(menu["scene"], "main")
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
