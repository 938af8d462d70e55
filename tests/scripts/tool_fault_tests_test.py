"""Only a test that failed by LeakSanitizer's own fault, and by nothing else, is named for a rerun."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "tool_fault_tests.py")
FAULT = "Tracer caught signal 11: addr=0x0\n==7==LeakSanitizer has encountered a fatal error.\n"
LEAK = "==7==ERROR: LeakSanitizer: detected memory leaks\nDirect leak of 56 byte(s)\n"
ASAN = "==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020\n"
UBSAN = "a.cpp:3:5: runtime error: signed integer overflow\n"


def case(name, status, out):
    failure = '<failure message="Failed"/>' if status == "fail" else ""
    return (f'<testcase name="{name}" classname="{name}" time="1" status="{status}">{failure}'
            f"<system-out><![CDATA[{out}]]></system-out></testcase>")


def run(*cases):
    with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False) as f:
        f.write('<?xml version="1.0"?><testsuite name="t">' + "".join(cases) + "</testsuite>")
    try:
        return subprocess.run([sys.executable, TOOL, f.name], capture_output=True, text=True)
    finally:
        os.unlink(f.name)


class ToolFaultTests(unittest.TestCase):
    def test_table(self):
        rows = [
            # (what the failed test printed, named for a rerun)
            (FAULT, True),
            (FAULT + LEAK, False),  # a leak found before the tracer died stands
            (ASAN + FAULT, False),
            (UBSAN + FAULT, False),
            ("Expected equality of these values\n", False),  # a plain failure stands
        ]
        for out, rerun in rows:
            with self.subTest(out=out):
                r = run(case("Gl.Draws", "fail", out), case("Gl.Passes", "run", FAULT))
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout.strip(), r"^(Gl\.Draws)$" if rerun else "")

    def test_names_every_faulted_test_and_escapes_them(self):
        r = run(case("Levels/Shot.Ends/1", "fail", FAULT), case("A.B", "fail", FAULT))
        self.assertEqual(r.stdout.strip(), r"^(Levels/Shot\.Ends/1|A\.B)$")

    def test_unreadable_report_exits_2(self):
        r = run("<testcase name='x'")  # torn XML
        self.assertEqual(r.returncode, 2)
        self.assertIn("cannot read", r.stderr)


if __name__ == "__main__":
    unittest.main()
