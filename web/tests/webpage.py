"""A served page and a headless Chromium looking at it, for the page's tests.

The page is served from 127.0.0.1 by Python's HTTP server on a free port, in this process;
Chromium runs headless with WebGL on SwiftShader, driven through Debian's chromium-driver.
"""

import contextlib
import functools
import gzip
import struct
import zlib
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


class GzipHandler(QuietHandler):
    """Answers with the file gzipped (-9) when the browser takes gzip, as a web server set up for
    the page does; each file is compressed once."""

    packed = {}

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().do_GET()
        if path not in self.packed:
            with open(path, "rb") as data:
                self.packed[path] = gzip.compress(data.read(), compresslevel=9)
        body = self.packed[path]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


@contextlib.contextmanager
def served(folder, gzipped=False):
    """Serves `folder` on 127.0.0.1 (gzipped: each file compressed); yields the page's address."""
    handler = functools.partial(GzipHandler if gzipped else QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def chromium_options(profile, extra_flags=()):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-first-run", "--disable-quic", "--disable-dev-shm-usage",
                 "--window-size=%d,%d" % (WINDOW_WIDTH, WINDOW_HEIGHT),
                 "--user-data-dir=" + profile, *extra_flags):
        options.add_argument(flag)
    # Chromium's sandbox refuses to run as root; as any other user it stays on.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return options


@contextlib.contextmanager
def browser(extra_flags=()):
    """A headless Chromium with a new empty profile (and more command-line flags)."""
    profile = tempfile.mkdtemp(prefix="hexstars-chromium-")
    driver = None
    try:
        service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
        driver = webdriver.Chrome(service=service, options=chromium_options(profile, extra_flags))
        driver.set_page_load_timeout(60)
        driver.set_script_timeout(60)
        yield driver
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


# The menu takes touches this long after launch (game seconds); its buttons, in design points.
MENU_READY = 2.8
NEW_GAME = (240, 260)
CONTINUE = (240, 180)
EXIT = (240, 100)
MORE_GAMES = (40, 70)
ABOUT = (440, 70)

# Board geometry of the touch handler (design points): the middle of a cell's tap area.
ROW_PITCH = 36.0
COLUMN_PITCH = 24.0 * 1.7320508
EVEN_ROW_SHIFT = 20.784609

# The store values of a player past the first launch and the tutorial.
RETURNING_PLAYER = {"isFirst": "bool false", "notFirstRun": "bool true"}


def cell_point(row, col):
    x = (col + 0.5) * COLUMN_PITCH + (EVEN_ROW_SHIFT if row % 2 == 0 else 0.0)
    return x, ROW_PITCH * row + ROW_PITCH / 2


def same_colour_pair(star_map):
    """A cell with a same-coloured neighbour on its right, or None."""
    for row, cells in enumerate(star_map):
        for col in range(len(cells) - 1):
            if cells[col] != 0 and cells[col] == cells[col + 1]:
                return row, col
    return None


class Page:
    """The game's page in one browser tab, driven as a player would. Every state line read is
    kept in part: the sounds, host calls and log lines it reports are gathered, since each
    line reports only what happened since the previous one."""

    def __init__(self, driver, address, width=WINDOW_WIDTH, height=WINDOW_HEIGHT, pixel_ratio=1):
        self.driver = driver
        self.address = address
        self.sounds = []
        self.host_calls = []
        self.log = []
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": False})

    def count_animation_frames(self):
        """From the next page load on, `animation_frames()` counts the animation-frame callbacks
        the page has been given."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.hexstarsFrames = 0;"
            "const plainFrame = window.requestAnimationFrame.bind(window);"
            "window.requestAnimationFrame = (callback) =>"
            " plainFrame((time) => { window.hexstarsFrames++; callback(time); });")})

    def animation_frames(self):
        return self.script("return window.hexstarsFrames")

    def open(self, query="test"):
        self.driver.get(self.address + "index.html?" + query)
        self.wait_for_first_frame()

    def reload(self):
        self.driver.refresh()
        self.wait_for_first_frame()

    def wait_for_first_frame(self):
        self.wait_for(lambda: self.script("return window.hexstars && window.hexstars.firstFrameMs !== null"),
                      "the first frame is drawn")

    def script(self, text, *args):
        return self.driver.execute_script(text, *args)

    def set_store(self, values):
        """Writes page-storage values (names under the page's prefix) as the page keeps them."""
        for name, value in values.items():
            self.script("localStorage.setItem(arguments[0], arguments[1])", "hexstars/" + name, value)

    def storage(self):
        return self.script("const all = {}; for (let i = 0; i < localStorage.length; ++i) {"
                           " const k = localStorage.key(i); all[k] = localStorage.getItem(k); } return all;")

    def open_as_returning_player(self, query="test"):
        """A first load makes the page's origin; the store is prepared and the page loaded again."""
        self.open(query)
        self.set_store({"host/" + key: value for key, value in RETURNING_PLAYER.items()})
        self.reload()

    def start_new_game(self, query="test"):
        """A returning player's page: New Game from the menu; the state once the board is dealt."""
        self.open_as_returning_player(query)
        self.wait_for_menu()
        self.tap(*NEW_GAME)
        return self.wait_for_board()

    def wait_for(self, condition, what, seconds=40):
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("timed out after %d s waiting until %s" % (seconds, what))
            time.sleep(0.05)

    def state(self):
        state = json.loads(self.script("return window.hexstars.stateLine()"))
        if state:
            self.sounds += state["sounds"]
            self.host_calls += state["host"]
            self.log += state["log"]
        return state

    def wait_for_state(self, accept, what, seconds=40):
        def accepted():
            state = self.state()
            return state if state and accept(state) else None
        return self.wait_for(accepted, what, seconds)

    def wait_for_scene(self, scene, seconds=40):
        return self.wait_for_state(lambda s: s["scene"] == scene, "the scene is " + scene, seconds)

    def wait_for_game_time(self, seconds):
        return self.wait_for_state(lambda s: s["time"] >= seconds, "the game's clock reaches %.2f s" % seconds)

    def wait_game_seconds(self, seconds):
        return self.wait_for_game_time(self.state()["time"] + seconds)

    def wait_for_menu(self):
        self.wait_for_scene("main")
        return self.wait_for_game_time(MENU_READY)

    def wait_for_board(self):
        return self.wait_for_state(lambda s: s["scene"] == "game" and s["game"]["touchEnabled"],
                                   "the board is dealt and takes touches")

    def page_point(self, x, y):
        """A design point (480 x 800, origin bottom left) in the canvas's CSS pixels from its
        top left, under the game's letterbox."""
        width, height = self.script(
            "const b = document.getElementById('canvas').getBoundingClientRect(); return [b.width, b.height];")
        scale = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
        left = (width - DESIGN_WIDTH * scale) / 2
        top = (height - DESIGN_HEIGHT * scale) / 2
        return left + x * scale, top + (DESIGN_HEIGHT - y) * scale

    def tap(self, x, y):
        """A mouse click at a design point."""
        canvas = self.driver.find_element("id", "canvas")
        size = canvas.size
        px, py = self.page_point(x, y)
        # Offsets are from the element's centre.
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, int(round(px - size["width"] / 2)), int(round(py - size["height"] / 2))).click().perform()

    def finger_tap(self, x, y, second_finger=None):
        """A tap of a finger at a design point, through the browser's touch input; with
        `second_finger` (a design point), another finger is down at the same time."""
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        first = dict(zip(("x", "y"), self.page_point(x, y)), id=1)
        fingers = [first]
        if second_finger:
            fingers.append(dict(zip(("x", "y"), self.page_point(*second_finger)), id=2))
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": fingers})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_cell(self, row, col):
        self.tap(*cell_point(row, col))

    def hover(self, x, y):
        """The mouse moved over a design point, no button down."""
        canvas = self.driver.find_element("id", "canvas")
        size = canvas.size
        px, py = self.page_point(x, y)
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, int(round(px - size["width"] / 2)), int(round(py - size["height"] / 2))).perform()

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def console(self):
        """The browser's console entries since the previous call."""
        return self.driver.get_log("browser")

    def picture(self):
        """The page as the player sees it now."""
        return Picture(self.driver.get_screenshot_as_png())

    def screenshot(self, name):
        """Saves the page's picture as NAME.png into the test's picture folder."""
        folder = os.environ.get("HEXSTARS_WEB_SHOTS", ".")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        self.driver.save_screenshot(path)
        return path


class Picture:
    """A screenshot's pixels (8-bit RGB or RGBA PNG, as Chromium writes them)."""

    def __init__(self, png):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        position, data = 8, b""
        while position < len(png):
            length, kind = struct.unpack(">I4s", png[position:position + 8])
            body = png[position + 8:position + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("only 8-bit RGB or RGBA PNGs without interlace")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                data += body
            position += 12 + length
        self.rows = self._unfilter(zlib.decompress(data))

    def _unfilter(self, raw):
        stride, bpp = self.width * self.channels, self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            for x in range(stride):
                left = row[x - bpp] if x >= bpp else 0
                up = previous[x]
                if kind == 1:
                    row[x] = (row[x] + left) & 0xFF
                elif kind == 2:
                    row[x] = (row[x] + up) & 0xFF
                elif kind == 3:
                    row[x] = (row[x] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    corner = previous[x - bpp] if x >= bpp else 0
                    guess = left + up - corner
                    near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                    row[x] = (row[x] + near[2]) & 0xFF
            rows.append(row)
            previous = row
        return rows

    def pixel(self, x, y):
        """(r, g, b) at picture pixel (x, y), origin top left."""
        row = self.rows[int(y)]
        at = int(x) * self.channels
        return tuple(row[at:at + 3])

    def colours(self, box, step=8):
        """The distinct colours sampled every `step` pixels in box (left, top, right, bottom)."""
        left, top, right, bottom = box
        return {self.pixel(x, y) for y in range(top, bottom, step) for x in range(left, right, step)}


def console_errors(entries):
    return [entry["message"] for entry in entries if entry.get("level") == "SEVERE"]


def page_folder():
    folder = os.environ.get("HEXSTARS_PAGE_DIR")
    if not folder or not os.path.isfile(os.path.join(folder, "hexstars.wasm")):
        raise SystemExit("HEXSTARS_PAGE_DIR names no built page (build it with scripts/web --build-only)")
    return folder


@contextlib.contextmanager
def session(browser_flags=(), **page_options):
    """The built page served and one headless Chromium looking at it: yields a Page."""
    with served(page_folder()) as address, browser(browser_flags) as driver:
        yield Page(driver, address, **page_options)
