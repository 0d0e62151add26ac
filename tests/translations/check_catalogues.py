#!/usr/bin/env python3
"""Checks the translation catalogues (.ts) against the sources.

Each catalogue is brought up to date from the sources in a scratch copy by
lupdate, keeping what the sources no longer hold, as the update target
would. The check fails on any message of the copy that is not finished (a
text added to the sources and never translated, or one left unfinished), on
any that the sources no longer have (vanished or obsolete), and on a
translation that drops or adds a %1-style placeholder of its source.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%L?(\d+)")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text or "")))


def problems_in(catalogue, shown_name):
    found = []
    for context in ET.parse(catalogue).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            where = f"{shown_name}: {name}: \"{source}\""
            if kind in ("unfinished", "vanished", "obsolete"):
                found.append(f"{where}: {kind}")
                continue
            forms = translation.findall("numerusform") or [translation]
            for form in forms:
                if placeholders(form.text) != placeholders(source):
                    found.append(f"{where}: placeholders {placeholders(source)} "
                                 f"translated as {placeholders(form.text)}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True, help="the folder lupdate reads")
    parser.add_argument("catalogues", nargs="+")
    args = parser.parse_args()

    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        for catalogue in map(pathlib.Path, args.catalogues):
            copy = pathlib.Path(scratch) / catalogue.name
            shutil.copyfile(catalogue, copy)
            run = subprocess.run([args.lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h",
                                  "-recursive", args.sources, "-ts", str(copy)],
                                 capture_output=True, text=True, timeout=120)
            if run.returncode != 0:
                problems.append(f"{catalogue.name}: lupdate failed: {run.stderr.strip()}")
                continue
            problems += problems_in(copy, catalogue.name)

    if problems:
        print("catalogues:\n")
        for problem in sorted(problems):
            print(f"  {problem}")
        print()
        return 1
    print("catalogues: every message translated, none left over")
    return 0


if __name__ == "__main__":
    sys.exit(main())
