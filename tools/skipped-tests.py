#!/usr/bin/env python3
"""Prints the tests a report marks as skipped, one line each: "NAME: REASON".

   tools/skipped-tests.py REPORT.xml...

A report is CTest's (--output-junit) or GoogleTest's (--gtest_output=xml).
The reason is what the test said when it skipped: GoogleTest's message, or
the last line a skipped CTest test wrote (a script's exit status 77).
"""
import sys
import xml.etree.ElementTree as ET


def gtest_message(text):
    """GoogleTest's skip message without the "file:line" it starts with."""
    lines = [line.strip() for line in text.replace("\r", "").split("\n")]
    if lines and lines[0].rsplit(":", 1)[-1].isdigit():
        lines = lines[1:]
    return " ".join(line for line in lines if line)


def from_output(output):
    """The reason in a skipped test's output: GoogleTest's words after
    "FILE:LINE: Skipped", else the last line that is not its framing."""
    lines = output.replace("\r", "").split("\n")
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            said = []
            for rest in lines[i + 1:]:
                if not rest.strip() or rest.startswith("[  "):
                    break
                said.append(rest.strip())
            if said:
                return " ".join(said)
    for line in reversed(lines):
        if line.strip() and not line.startswith("["):
            return line.strip()
    return ""


def main(paths):
    for path in paths:
        for case in ET.parse(path).iter("testcase"):
            skipped = case.find("skipped")
            if skipped is None:
                continue
            name = case.get("name", "?")
            # GoogleTest names a test by its suite (classname) and its own name.
            if case.get("classname") and case.get("result") == "skipped":
                name = case.get("classname") + "." + name
                reason = gtest_message(skipped.get("message", ""))
            else:
                reason = from_output(case.findtext("system-out") or "")
            print("%s: %s" % (name, reason or skipped.get("message", "no reason given")))


if __name__ == "__main__":
    main(sys.argv[1:])
