#!/usr/bin/env python3
"""Every user text of the sources has a translation in every shipped language.

Runs scripts/update-translations.sh (lupdate) into copies of the .ts files, so
that texts the files do not know yet count, then fails on:
- an entry lupdate leaves unfinished (a new text, or one not yet translated),
- a translation whose placeholders (%1 ... %9, %n, %Ln) or line breaks differ
  from its source's, which would lose a value or a CR LF of a message,
- a file lrelease does not compile without complaint,
- in French, an ordinary space or none before ":" (a no-break space goes
  there), ";", "!" or "?" (a narrow no-break space), or inside « », and a
  double quote where French quotes with « »,
- a call in the sources (translate, tr, QT_TRANSLATE_NOOP) whose text lupdate
  did not find, which would stay English without anyone noticing (lupdate
  skips a call whose count is more than a plain name, such as a cast).

Usage: check-translations.py LUPDATE LRELEASE SOURCE_ROOT
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%L?n|%[1-9]")
NBSP, NNBSP = "\u00a0", "\u202f"
# French punctuation with what must stand before it, where a word or a
# placeholder ends; "EPSG:4326", "PG:service" and "%1:%2" have no blank.
FRENCH_SPACING = ((re.compile(r"(?:\w|%[1-9]|[)»])( ?):(?=\s|$)"), NBSP, ":"),
                  (re.compile(r"(?:\w|%[1-9]|[)»])( ?)([;!?])(?=\s|$)"), NNBSP, None))


def text_of(element):
    """The text of an element with its <byte value="xd"/> children as characters."""
    out = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value")
            out += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        out += child.tail or ""
    return out


# The text of a call: after the context of translate() and QT_TRANSLATE_NOOP,
# first in tr(); the first of its string literals where it has several.
LITERAL = r'"((?:[^"\\]|\\.)*)"'
CALLS = (re.compile(r'\b(?:translate|QT_TRANSLATE_NOOP)\s*\(\s*"(?:[^"\\]|\\.)*"\s*,\s*' + LITERAL),
         re.compile(r'\btr\s*\(\s*' + LITERAL))
ESCAPES = {"r": "\r", "n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\"}


def unescaped(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), literal)


def missed_calls(root, sources):
    """Texts of calls in src/ that are the start of no source lupdate found."""
    missed = []
    for path in sorted(glob.glob(os.path.join(root, "src", "**", "*.[ch]*"), recursive=True)):
        if not path.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8") as f:
            code = "\n".join(line for line in f.read().split("\n") if not line.lstrip().startswith("//"))
        for call in CALLS:
            for match in call.finditer(code):
                start = unescaped(match.group(1))
                if not any(source.startswith(start) for source in sources):
                    line = code.count("\n", 0, match.start()) + 1
                    missed.append(f"{os.path.relpath(path, root)}:{line}: lupdate did not find {start!r}")
    return missed


def sources_of(path):
    return [text_of(m.find("source")) for m in ET.parse(path).getroot().iter("message")]


def signature(text):
    return sorted(PLACEHOLDER.findall(text)), text.count("\r"), text.count("\n")


def french_typography(text):
    """What a French text sets wrongly: its spaces before : ; ! ? and in « »."""
    found = []
    for pattern, space, mark in FRENCH_SPACING:
        for m in pattern.finditer(text):
            found.append(f"{m.group(1) or 'no space'!r} before {mark or m.group(2)!r} (wants {space!r})")
    if re.search(r"« |«(?!\u00a0)| »|(?<!\u00a0)»", text):
        found.append("« » without no-break spaces inside")
    if '"' in text:
        found.append('a double quote where French quotes with « »')
    return found


def problems_of(path):
    found = []
    french = os.path.basename(path).startswith("fc2gpx_fr")
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            where = f"{os.path.basename(path)}: {name}: {source!r}"
            if translation.get("type") == "unfinished":
                found.append(f"{where}: no translation")
                continue
            forms = translation.findall("numerusform") if message.get("numerus") == "yes" else [translation]
            for form in forms:
                text = text_of(form)
                if not text:
                    found.append(f"{where}: an empty form")
                elif signature(text) != signature(source):
                    found.append(f"{where}: {text!r} has other placeholders or line breaks")
                if french:
                    found += [f"{where}: {text!r}: {problem}" for problem in french_typography(text)]
    return found


def main():
    lupdate, lrelease, root = sys.argv[1:4]
    originals = sorted(glob.glob(os.path.join(root, "src", "translations", "*.ts")))
    if not originals:
        print("no .ts files found")
        return 1
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for original in originals:
            copies.append(shutil.copy(original, work))
        env = dict(os.environ, LUPDATE=lupdate)
        subprocess.run([os.path.join(root, "scripts", "update-translations.sh"), *copies], check=True, env=env)
        problems = missed_calls(root, sources_of(copies[0]))
        for copy in copies:
            problems += problems_of(copy)
            released = subprocess.run([lrelease, copy, "-qm", copy + ".qm"], capture_output=True, text=True)
            report = released.stdout + released.stderr
            if released.returncode != 0 or not re.search(r"\b0 unfinished\b", report) or "Ignored" in report:
                problems.append(f"{os.path.basename(copy)}: lrelease says: {report.strip()}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problems; run scripts/update-translations.sh and translate the entries listed")
        return 1
    print(f"{len(originals)} translations complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
