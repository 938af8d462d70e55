#!/usr/bin/env python3
"""Names the failed tests of a ctest JUnit report that failed only by LeakSanitizer's own fault.

LeakSanitizer stops every thread to scan the heap; when one of llvmpipe's threads exits while it
does, the tool itself dies ("LeakSanitizer has encountered a fatal error") and the test fails with
no finding. Such a test can be run again. A test whose output also holds a report (a leak, a memory
fault, undefined behaviour) or that failed in any other way is not listed: that failure stands.

Prints one regular expression matching exactly the listed tests (empty when there are none) and
exits 0; exits 2 when the report cannot be read.
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET

TOOL_FAULT = "LeakSanitizer has encountered a fatal error"
FINDINGS = (
    "ERROR: LeakSanitizer: detected memory leaks",
    "ERROR: AddressSanitizer",
    "runtime error:",
)


def tool_fault_only(output: str) -> bool:
    return TOOL_FAULT in output and not any(f in output for f in FINDINGS)


def failed_tests(report: str):
    """(name, output) of every failed test case in the report."""
    root = ET.parse(report).getroot()
    for case in root.iter("testcase"):
        if case.get("status") in ("fail", "failed") or case.find("failure") is not None:
            texts = [case.findtext("system-out") or ""]
            texts += [(f.get("message") or "") + (f.text or "") for f in case.findall("failure")]
            yield case.get("name", ""), "\n".join(texts)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("report", help="the JUnit XML file ctest wrote (--output-junit)")
    args = parser.parse_args()
    try:
        names = [name for name, out in failed_tests(args.report) if tool_fault_only(out)]
    except (OSError, ET.ParseError) as e:
        print(f"tool_fault_tests: cannot read {args.report}: {e}", file=sys.stderr)
        return 2
    if names:
        print("^(" + "|".join(re.escape(n) for n in names) + ")$")
    return 0


if __name__ == "__main__":
    sys.exit(main())
