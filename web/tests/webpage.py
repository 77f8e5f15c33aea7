"""A served page and a headless Chromium looking at it, for the page's tests.

The page is served from 127.0.0.1 by Python's HTTP server on a free port, in this process;
Chromium runs headless with WebGL on SwiftShader, driven through Debian's chromium-driver.
"""

import contextlib
import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

DESIGN_WIDTH = 480
DESIGN_HEIGHT = 800
WINDOW_WIDTH = 480
WINDOW_HEIGHT = 800


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, format, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """Serves `folder` on 127.0.0.1; yields the page's address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def chromium_options(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-first-run", "--disable-quic", "--disable-dev-shm-usage",
                 "--window-size=%d,%d" % (WINDOW_WIDTH, WINDOW_HEIGHT),
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    # Chromium's sandbox refuses to run as root; as any other user it stays on.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return options


@contextlib.contextmanager
def browser():
    """A headless Chromium with a new empty profile."""
    profile = tempfile.mkdtemp(prefix="hexstars-chromium-")
    driver = None
    try:
        service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
        driver = webdriver.Chrome(service=service, options=chromium_options(profile))
        driver.set_page_load_timeout(60)
        driver.set_script_timeout(60)
        yield driver
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


class Page:
    """The game's page in one browser tab, driven as a player would."""

    def __init__(self, driver, address):
        self.driver = driver
        self.address = address
        self.console = []

    def open(self, query="test"):
        self.driver.get(self.address + "index.html?" + query)
        self.wait_for(lambda: self.driver.execute_script("return window.hexstars && window.hexstars.firstFrameMs !== null"),
                      "the first frame is drawn")

    def reload(self):
        self.driver.refresh()
        self.wait_for(lambda: self.driver.execute_script("return window.hexstars && window.hexstars.firstFrameMs !== null"),
                      "the first frame is drawn after the reload")

    def wait_for(self, condition, what, seconds=30):
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("timed out after %d s waiting until %s" % (seconds, what))
            time.sleep(0.05)

    def state(self):
        return self.driver.execute_script("return window.hexstars.state()")

    def wait_for_scene(self, scene, seconds=30):
        return self.wait_for(lambda: self._state_if(lambda s: s["scene"] == scene), "the scene is " + scene, seconds)

    def _state_if(self, accept):
        state = self.state()
        return state if state and accept(state) else None

    def page_point(self, x, y):
        """A design point (480 x 800, origin bottom left) in the canvas's CSS pixels from its
        top left, under the game's letterbox."""
        size = self.driver.execute_script(
            "const b = document.getElementById('canvas').getBoundingClientRect(); return [b.width, b.height];")
        scale = min(size[0] / DESIGN_WIDTH, size[1] / DESIGN_HEIGHT)
        left = (size[0] - DESIGN_WIDTH * scale) / 2
        top = (size[1] - DESIGN_HEIGHT * scale) / 2
        return left + x * scale, top + (DESIGN_HEIGHT - y) * scale

    def tap(self, x, y):
        canvas = self.driver.find_element("id", "canvas")
        size = canvas.size
        px, py = self.page_point(x, y)
        # Offsets are from the element's centre.
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, int(round(px - size["width"] / 2)), int(round(py - size["height"] / 2))).click().perform()

    def take_console(self):
        """The browser's console entries since the previous take."""
        entries = self.driver.get_log("browser")
        self.console.extend(entries)
        return entries

    def screenshot(self, path):
        self.driver.save_screenshot(path)


def console_errors(entries):
    return [entry for entry in entries if entry.get("level") == "SEVERE"]
