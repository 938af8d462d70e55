"""The funnel counts Level events per level, skipping broken and foreign lines, and writes a PNG."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "analytics", "funnel.py")
# Debian's matplotlib belongs to the system's interpreter, which another python3 on PATH may hide.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


class Funnel(unittest.TestCase):
    def test_counts_per_level_and_draws(self):
        lines = [{"event": "session_start", "params": {}},
                 {"event": "Level", "params": {"Started": "1"}},
                 {"event": "Level", "params": {"Failed": "1"}},
                 {"event": "Level", "params": {"Started": "1"}},
                 {"event": "Level", "params": {"Completed": "1"}},
                 {"event": "Level", "params": {"Started": "2"}},
                 {"event": "Video", "params": {"rewardedVideo": "finished"}},
                 {"event": "Level", "params": {"Started": "x"}}]
        with tempfile.TemporaryDirectory() as d:
            events = os.path.join(d, "events.jsonl")
            with open(events, "w") as f:
                f.write("\n".join(json.dumps(l) for l in lines) + "\n[1, 2]\n{\"event\": \"Lev")
            out = os.path.join(d, "funnel.png")
            r = subprocess.run([PYTHON, TOOL, events, "--png", out], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("level 1: Started 2, Completed 1, Failed 1", r.stdout)
            self.assertIn("level 2: Started 1, Completed 0, Failed 0", r.stdout)
            self.assertIn("skipped 1 lines that are not JSON", r.stdout)
            with open(out, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_a_missing_file_is_a_clear_error(self):
        r = subprocess.run([PYTHON, TOOL, "/nonexistent/events.jsonl", "--png", "/tmp/x.png"],
                           capture_output=True, text=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("/nonexistent/events.jsonl", r.stderr)


if __name__ == "__main__":
    unittest.main()
