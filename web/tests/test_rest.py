"""The page rests on a settled board: no animation frame is asked for while nothing can change,
the game's clock and timers go on as if every frame had been drawn, and input is taken at once."""

import time
import unittest

import webpage

QUIET_SECONDS = 5


class RestTest(unittest.TestCase):
    def test_a_settled_board_asks_for_no_animation_frames_and_its_clock_keeps_time(self):
        with webpage.session() as page:
            page.count_animation_frames()
            board = page.start_new_game("test&seed=5")["game"]
            page.wait_game_seconds(3)

            frames, started, game_started = page.animation_frames(), time.monotonic(), page.state()["time"]
            time.sleep(QUIET_SECONDS)
            frames = page.animation_frames() - frames
            wall, game = time.monotonic() - started, page.state()["time"] - game_started
            self.assertLessEqual(frames, 2, "animation-frame callbacks in %d s on a settled board" % QUIET_SECONDS)
            # The board's timers fire every 0.4 and 2 s: the clock is read at one of them.
            self.assertAlmostEqual(game, wall, delta=2.1, msg="the game's clock moves with the wall clock at rest")

            pair = webpage.same_colour_pair(board["starMap"])
            page.tap_cell(*pair)
            selected = page.wait_for_state(lambda s: s["game"]["selection"], "the tap at rest selects a group", 5)
            self.assertIn(list(pair), selected["game"]["selection"])
            self.assertEqual(webpage.console_errors(page.console()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
