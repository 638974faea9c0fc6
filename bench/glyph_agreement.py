#!/usr/bin/env python3
"""Per-glyph agreement of pagewren-cli's glyph view with MuPDF's structured text (stext), on a folder of PDFs.

    bench/glyph_agreement.py [--corpus DIR] [--cli PATH] [--jobs N] [--only SUBSTRING] [--markdown FILE]
    bench/glyph_agreement.py --self-test

For every PDF under the corpus folder (recursively) two tools are run, each with a 60 s time limit:

    pagewren-cli --elements glyph --repair -q [--unit pt] [--password PW] PDF -o TMPDIR     (TMPDIR/<name>.jsonl)
    mutool convert -F stext -O preserve-ligatures,preserve-whitespace,inhibit-spaces,mediabox-clip=no [-p PW] -o TMP.stext PDF

(`mutool draw` of MuPDF 1.21 takes no stext options, `mutool convert` does: with them MuPDF neither invents
spaces from gaps nor splits ligatures on its own.) The password is the manifest's user_password column;
--unit pt is passed when the CLI's help offers --unit, so positions are in points whatever its default unit.

What is measured, page by page:
- Each side's glyphs in content order are turned into a sequence of characters. A glyph whose text has several
  code points (a ligature expanded by a ToUnicode map, or U+FB01 expanded by NFKC) becomes that many characters,
  so a ligature written as U+FB01 by one side and as "fi" by the other counts as two matched characters after
  NFKC and costs nothing. Only the first character of each of our glyphs stands at a place both tools define
  (the glyph's origin); MuPDF puts the further characters of a one-to-many ToUnicode mapping at the glyph's
  end, our view gives them none, so the box is checked on the first characters only. Whitespace characters are dropped on both sides (MuPDF and the
  glyph view disagree on whether a gap or a space glyph is a character); U+FFFD is kept and must match U+FFFD.
- The two sequences are aligned with difflib.SequenceMatcher (autojunk off: with it on, frequent letters of a
  long page would be ignored as junk). Matched = characters in equal blocks; box = matched characters that
  begin one of our glyphs and whose origins agree within 0.5 pt in x and in y.
- Text agreement of a file = matched / sum over pages of max(ours, theirs); box agreement = box / matched
  characters that begin one of our glyphs.
  The text agreement is computed after NFKC on both sides (the headline figure) and without any normalisation
  ("raw"). "Glyphs" in the tables are these characters (NFKC, whitespace dropped).
- Every glyph counts, invisible ones (render mode 3) included, as MuPDF keeps them too. The glyph view's
  "actual" key (/ActualText) is not compared. MuPDF leaves out glyphs outside the media box by default and
  the glyph view keeps them (leaving them out is for the text that is built on glyphs), so mediabox-clip=no is
  among the default MuPDF options.

The report (Markdown, printed and with --markdown FILE also written) has a table per producer (the manifest's
producer column, grouped as in fidelity.py; files missing from MANIFEST.tsv go under "unknown"), then every file
below 99% text or box agreement with its figures, its first text mismatches and its first misplaced glyphs
(page and x,y of each side), then the files left out. A file that pagewren-cli does not load is listed as "does
not load" and left out of the figures; so are runs that time out (--timeout) and files MuPDF cannot read.

`--ours-dir DIR` reads DIR/<name>.jsonl (name = the PDF's file name without .pdf) instead of running
pagewren-cli: hand-written samples, or output kept from an earlier run. bench/glyph_agreement_samples/ holds two
small hand-made PDFs, a broken one and hand-written glyph lines with a known ligature, U+FFFD and 1 pt fault:

    bench/glyph_agreement.py --corpus bench/glyph_agreement_samples/corpus --ours-dir bench/glyph_agreement_samples/ours

The exit status is 0 whatever the figures, 2 when a tool is missing (or pagewren-cli has no glyph view), 1 when
--self-test finds a fault.
"""

import argparse
import collections
import concurrent.futures
import difflib
import glob
import html
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # importing fidelity.py leaves no __pycache__ in the tree
from fidelity import producer_group  # noqa: E402  (same producer groups as the word-recall table)

TOLERANCE = 0.5          # points, for x and for y
# Files below this text or box agreement are listed one by one (--list-below).
THRESHOLD = 99.0
TIMEOUT = 60             # seconds per tool run, by default
MUPDF_OPTIONS = "preserve-ligatures,preserve-whitespace,inhibit-spaces,mediabox-clip=no"

Glyph = collections.namedtuple("Glyph", "text x y font size")


# ---------------------------------------------------------------------------------------------------------------
# Reading the two outputs

def read_glyph_jsonl(text):
    """Pagewren's glyph view: one JSON object per glyph. Returns ({page: [Glyph]}, number of unreadable lines)."""
    pages = collections.defaultdict(list)
    bad = 0
    for line in text.splitlines():
        if not line.strip():
            continue
        try:
            obj = json.loads(line)
            glyph = Glyph(str(obj["text"]), float(obj["x"]), float(obj["y"]), str(obj.get("font", "")),
                          float(obj.get("size", 0)))
            page = int(obj["page"])
        except (ValueError, KeyError, TypeError):
            bad += 1
            continue
        pages[page].append(glyph)
    return dict(pages), bad


_STEXT_TAG = re.compile(r"<(page|font|char)\b([^>]*)>")
_STEXT_ATTR = re.compile(r'([\w-]+)="([^"]*)"')


def read_stext(text):
    """MuPDF's stext XML: <page> elements in order, <char x= y= c=> inside <font name= size=> elements.

    Read with a tolerant scan rather than an XML parser, so a stray byte in one attribute costs one character and
    not the whole document. MuPDF writes every non-ASCII character as &#x..; which html.unescape decodes."""
    pages = {}
    page = 0
    font, size = "", 0.0
    for m in _STEXT_TAG.finditer(text):
        attrs = {k: html.unescape(v) for k, v in _STEXT_ATTR.findall(m.group(2))}
        if m.group(1) == "page":
            page += 1
            pages[page] = []
        elif m.group(1) == "font":
            font = attrs.get("name", "")
            size = _float(attrs.get("size"), 0.0)
        elif page and "c" in attrs:
            x, y = _float(attrs.get("x")), _float(attrs.get("y"))
            if x is not None and y is not None:
                pages[page].append(Glyph(attrs["c"], x, y, font, size))
    return pages


def _float(value, default=None):
    try:
        return float(value)
    except (TypeError, ValueError):
        return default


# ---------------------------------------------------------------------------------------------------------------
# Alignment and counting

def characters(glyphs, nfkc):
    """Splits glyphs into (character, glyph index, first) triples: whitespace dropped; first tells whether the
    character is the first of its glyph (see the module docstring for why that matters)."""
    out = []
    for index, glyph in enumerate(glyphs):
        text = unicodedata.normalize("NFKC", glyph.text) if nfkc else glyph.text
        first = True
        for ch in text:
            if not ch.isspace():
                out.append((ch, index, first))
                first = False
    return out


PageFigures = collections.namedtuple("PageFigures",
                                     "ours theirs matched box raw_ours raw_theirs raw_matched boxed")


def compare_page(ours, theirs, mismatches=None, misplaced=None, page=None, limit=0):
    """Aligns one page's glyph sequences. When the lists are given, appends up to `limit` text mismatches
    (page, (ours text, position), (theirs text, position)) to `mismatches` and up to `limit` matched characters
    outside the tolerance (page, character, ours position, theirs position) to `misplaced`."""
    a, b = characters(ours, True), characters(theirs, True)
    matcher = difflib.SequenceMatcher(None, [c for c, _, _ in a], [c for c, _, _ in b], autojunk=False)
    matched = box = boxed = 0
    for i, j, n in matcher.get_matching_blocks():
        for k in range(n):
            g, h = ours[a[i + k][1]], theirs[b[j + k][1]]
            matched += 1
            if not a[i + k][2]:
                continue
            boxed += 1
            if abs(g.x - h.x) <= TOLERANCE and abs(g.y - h.y) <= TOLERANCE:
                box += 1
            elif misplaced is not None and len(misplaced) < limit:
                misplaced.append((page, a[i + k][0], _at(g), _at(h)))
    if mismatches is not None:
        for tag, i1, i2, j1, j2 in matcher.get_opcodes():
            if len(mismatches) >= limit:
                break
            if tag != "equal":
                mismatches.append((page, _run(a[i1:i2], ours), _run(b[j1:j2], theirs)))
    ra, rb = characters(ours, False), characters(theirs, False)
    raw = difflib.SequenceMatcher(None, [c for c, _, _ in ra], [c for c, _, _ in rb], autojunk=False)
    raw_matched = sum(n for _, _, n in raw.get_matching_blocks())
    return PageFigures(len(a), len(b), matched, box, len(ra), len(rb), raw_matched, boxed)


def _run(chars, glyphs, width=24):
    """A mismatching stretch as (text, "x,y" of its first glyph) for the report."""
    if not chars:
        return ("", "")
    text = "".join(c for c, _, _ in chars)
    if len(text) > width:
        text = text[:width] + "…"
    return (text, _at(glyphs[chars[0][1]]))


def _at(glyph):
    return f"{glyph.x:.2f},{glyph.y:.2f}"


def compare_document(ours_pages, theirs_pages, limit=5):
    """Sums compare_page over every page either side has. Returns (figures dict, text mismatches, misplaced)."""
    total = collections.Counter()
    mismatches, misplaced = [], []
    for page in sorted(set(ours_pages) | set(theirs_pages)):
        f = compare_page(ours_pages.get(page, []), theirs_pages.get(page, []), mismatches, misplaced, page, limit)
        total["ours"] += f.ours
        total["theirs"] += f.theirs
        total["matched"] += f.matched
        total["box"] += f.box
        total["boxed"] += f.boxed
        total["denominator"] += max(f.ours, f.theirs)
        total["raw_matched"] += f.raw_matched
        total["raw_denominator"] += max(f.raw_ours, f.raw_theirs)
    return dict(total), mismatches, misplaced


def share(part, whole):
    return None if not whole else 100.0 * part / whole


# ---------------------------------------------------------------------------------------------------------------
# Running the tools

def run(args, timeout):
    """Returns (exit status or None on time-out, stderr text)."""
    # A session of its own, so that a time-out ends the tool and anything it started, and nothing holds the pipe.
    with subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True) as proc:
        try:
            _, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            return None, f"timed out after {timeout:g} s"
    return proc.returncode, err.decode("utf-8", "replace").strip()


def ours_for(job, tmp):
    """Pagewren's glyphs of one file: ({page: [Glyph]}, bad lines, status, message). status is "ok",
    "does not load", "timed out" or "usage" (the CLI rejected its arguments)."""
    stem = os.path.splitext(os.path.basename(job["pdf"]))[0]
    if job["ours_dir"]:
        path = os.path.join(job["ours_dir"], stem + ".jsonl")
        if not os.path.exists(path):
            return None, 0, "does not load", f"no {path}"
        with open(path, encoding="utf-8", errors="replace") as f:
            pages, bad = read_glyph_jsonl(f.read())
        return pages, bad, "ok", ""
    out = os.path.join(tmp, "ours")
    os.makedirs(out)
    args = [job["cli"]] + job["cli_args"]
    if job["password"]:
        args += ["--password", job["password"]]
    status, err = run(args + [job["pdf"], "-o", out], job["timeout"])
    if status is None:
        return None, 0, "timed out", err
    err = err.replace(job["pdf"] + ": ", "")
    if "--help" in err and status != 0:
        return None, 0, "usage", err
    written = glob.glob(os.path.join(out, "*.jsonl"))
    text = ""
    if written:
        with open(written[0], encoding="utf-8", errors="replace") as f:
            text = f.read()
    if status != 0 and not text.strip():
        return None, 0, "does not load", err or f"exit status {status}"
    pages, bad = read_glyph_jsonl(text)
    return pages, bad, "ok", (f"exit status {status}: " if status else "") + err


def theirs_for(job, tmp):
    """MuPDF's glyphs of one file: ({page: [Glyph]}, status, message)."""
    out = os.path.join(tmp, "theirs.stext")
    args = [job["mutool"], "convert", "-F", "stext", "-O", job["mupdf_options"], "-o", out]
    if job["password"]:
        args += ["-p", job["password"]]
    status, err = run(args + [job["pdf"]], job["timeout"])
    if status is None:
        return None, "timed out", err
    if status != 0 or not os.path.exists(out):
        return None, "MuPDF fails", _first_error(err) or f"exit status {status}"
    with open(out, encoding="utf-8", errors="replace") as f:
        return read_stext(f.read()), "ok", ""


def _first_error(err):
    lines = [l for l in err.splitlines() if l.startswith("error")]
    return lines[0] if lines else err.splitlines()[0] if err else ""


def measure(job):
    """Everything about one file, as a plain dict (it crosses process boundaries)."""
    result = {"path": job["rel"], "producer": job["producer"], "status": "ok", "message": ""}
    with tempfile.TemporaryDirectory(prefix="glyph-agreement-") as tmp:
        ours, bad, status, message = ours_for(job, tmp)
        if status != "ok":
            result.update(status=("pagewren-cli " + status) if status != "does not load" else status,
                          message=message)
            return result
        theirs, status, their_message = theirs_for(job, tmp)
        if status != "ok":
            result.update(status=f"mutool {status}" if status == "timed out" else status, message=their_message)
            return result
    figures, mismatches, misplaced = compare_document(ours, theirs, job["mismatches"])
    notes = [m for m in (message, f"{bad} unreadable glyph lines" if bad else "") if m]
    result.update(figures=figures, mismatches=mismatches, misplaced=misplaced, message="; ".join(notes),
                  pages=(sum(1 for g in ours.values() if g), sum(1 for g in theirs.values() if g)))
    return result


# ---------------------------------------------------------------------------------------------------------------
# Report

def pct(value):
    return "n/a" if value is None else f"{value:.2f}"


def cell(text):
    return str(text).replace("|", "\\|").replace("\n", " / ").replace("`", "'")


def report(results, threshold=None):
    threshold = THRESHOLD if threshold is None else threshold
    lines = []
    measured = [r for r in results if r["status"] == "ok"]
    left_out = [r for r in results if r["status"] != "ok"]
    lines.append(f"## Glyph agreement with MuPDF stext ({len(measured)} files measured, {len(left_out)} left out)")
    lines.append("")
    lines.append("| producer | files | glyphs ours | glyphs theirs | text % | text raw % | box % |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|")
    groups = collections.defaultdict(list)
    for r in measured:
        groups[r["producer"]].append(r)

    def row(name, rs):
        t = collections.Counter()
        for r in rs:
            t.update(r["figures"])
        return (f"| {name} | {len(rs)} | {t['ours']} | {t['theirs']} | {pct(share(t['matched'], t['denominator']))}"
                f" | {pct(share(t['raw_matched'], t['raw_denominator']))} | {pct(share(t['box'], t['boxed']))} |")

    for name in sorted(groups, key=str.lower):
        lines.append(row(cell(name), groups[name]))
    lines.append(row("**all**", measured))

    def text_share(r):
        return share(r["figures"].get("matched", 0), r["figures"].get("denominator", 0))

    below = [r for r in measured if (text_share(r) is not None and text_share(r) < threshold)
             or (share(r["figures"].get("box", 0), r["figures"].get("boxed", 0)) or 100.0) < threshold]
    below.sort(key=lambda r: (text_share(r) or 0, r["path"]))
    lines.append("")
    lines.append(f"## Files below {threshold:g}% text or box agreement ({len(below)})")
    for r in below:
        f = r["figures"]
        lines.append("")
        lines.append(f"### {cell(r['path'])} ({cell(r['producer'])})")
        lines.append("")
        raw = share(f.get("raw_matched", 0), f.get("raw_denominator", 0))
        box = share(f.get("box", 0), f.get("boxed", 0))
        lines.append(f"glyphs ours/theirs {f.get('ours', 0)}/{f.get('theirs', 0)}, matched {f.get('matched', 0)}, "
                     f"text {pct(text_share(r))}%, raw {pct(raw)}%, box {pct(box)}%, "
                     f"pages with glyphs ours/theirs {r['pages'][0]}/{r['pages'][1]}"
                     + (f"; {cell(r['message'])}" if r["message"] else ""))
        if r["mismatches"]:
            lines.append("")
            lines.append("| page | ours | at | theirs | at |")
            lines.append("|---:|---|---|---|---|")
            for page, (ot, op), (tt, tp) in r["mismatches"]:
                lines.append(f"| {page} | `{cell(ot)}` | {op} | `{cell(tt)}` | {tp} |")
        if r["misplaced"]:
            lines.append("")
            lines.append(f"| page | matched glyph | ours at | theirs at (more than {TOLERANCE:g} pt away) |")
            lines.append("|---:|---|---|---|")
            for page, ch, op, tp in r["misplaced"]:
                lines.append(f"| {page} | `{cell(ch)}` | {op} | {tp} |")
    noted = [r for r in measured if r["message"] and r not in below]
    if noted:
        lines.append("")
        lines.append(f"## Measured with messages ({len(noted)})")
        lines.append("")
        for r in noted:
            lines.append(f"- {cell(r['path'])}: {cell(r['message'])}")
    lines.append("")
    lines.append(f"## Left out of the figures ({len(left_out)})")
    lines.append("")
    if left_out:
        lines.append("| file | producer | status | message |")
        lines.append("|---|---|---|---|")
        for r in sorted(left_out, key=lambda r: (r["status"], r["path"])):
            lines.append(f"| {cell(r['path'])} | {cell(r['producer'])} | {r['status']} | {cell(r['message'])} |")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------------------------
# Self-test

def _g(text, x=0.0, y=0.0):
    return Glyph(text, x, y, "F", 10.0)


def _seq(text, x0=0.0, step=5.0, y=10.0):
    return [_g(ch, x0 + i * step, y) for i, ch in enumerate(text)]


# 400 letters drawn from twelve, so that each is "popular" in difflib's sense.
_LONG = "".join("etaoinshrdlu"[(i * i * 7 + 3 * i) % 12] for i in range(400))

# (name, ours, theirs, expected (ours, theirs, matched, box, raw_ours, raw_theirs, raw_matched, boxed))
SELF_TEST_CASES = [
    ("identical", _seq("Hello"), _seq("Hello"), (5, 5, 5, 5, 5, 5, 5, 5)),
    ("x off by 0.5 still agrees, by 0.51 not",
     [_g("a", 0, 10), _g("b", 5.5, 10), _g("c", 10.51, 10)], _seq("abc"), (3, 3, 3, 2, 3, 3, 3, 3)),
    ("y off by 0.6 fails the box", [_g("a", 0, 10.6), _g("b", 5, 10)], _seq("ab"), (2, 2, 2, 1, 2, 2, 2, 2)),
    ("whitespace dropped on both sides, NBSP and tab included",
     _seq("a b\u00a0c"), [_g("a", 0, 10), _g("b", 10, 10), _g("\t", 12, 10), _g("c", 20, 10)],
     (3, 3, 3, 3, 3, 3, 3, 3)),
    ("U+FB01 ours, f and i at the same origin theirs",
     [_g("\ufb01", 0, 10), _g("x", 5, 10)], [_g("f", 0, 10), _g("i", 0, 10), _g("x", 5, 10)],
     (3, 3, 3, 2, 2, 3, 1, 2)),
    ("two-character ToUnicode glyph ours, U+FB01 theirs",
     [_g("fi", 0, 10)], [_g("\ufb01", 0, 10)], (2, 2, 2, 1, 2, 1, 0, 1)),
    ("MuPDF-style split ligature: the second character, at the glyph's end, is not boxed",
     [_g("\ufb01", 0, 10)], [_g("f", 0, 10), _g("i", 5.5, 10)], (2, 2, 2, 1, 1, 2, 0, 1)),
    ("U+FFFD kept: matches U+FFFD, not a letter",
     [_g("\ufffd", 0, 10), _g("\ufffd", 5, 10)], [_g("\ufffd", 0, 10), _g("b", 5, 10)], (2, 2, 1, 1, 2, 2, 1, 1)),
    ("one inserted glyph", _seq("abc"), [_g("a", 0, 10), _g("b", 5, 10), _g("x", 7, 10), _g("c", 10, 10)],
     (3, 4, 3, 3, 3, 4, 3, 3)),
    ("columns in the other order: the longer run matches",
     _seq("abcd") + _seq("XYZ", 100), _seq("XYZ", 100) + _seq("abcd"), (7, 7, 4, 4, 7, 7, 4, 4)),
    ("empty on both sides", [], [], (0, 0, 0, 0, 0, 0, 0, 0)),
    ("empty ours", [], _seq("ab"), (0, 2, 0, 0, 0, 2, 0, 0)),
    ("long page of frequent letters, one replaced: no junk heuristic drops the rest",
     _seq(_LONG), _seq(_LONG[:200] + "Z" + _LONG[201:]), (400, 400, 399, 399, 400, 400, 399, 399)),
    ("compatibility digits: superscript two equals 2 after NFKC only",
     [_g("x", 0, 10), _g("\u00b2", 5, 8)], [_g("x", 0, 10), _g("2", 5, 8)], (2, 2, 2, 2, 2, 2, 1, 2)),
]

SAMPLE_JSONL = "\n".join([
    '{"page":1,"text":"A","code":"41","x":72.000,"y":91.230,"width":8.004,"height":12.000,"font":"Helvetica",'
    '"size":12.000,"render":0,"rotation":0}',
    'not json',
    '{"page":1,"text":"\\ufb01","code":"1c","x":80.004,"y":91.230,"width":6.0,"height":12,"font":"F","size":12,'
    '"render":3,"rotation":0,"actual":"fi"}',
    '{"page":2,"text":"B","x":"nan-ish","y":1}',
    '{"page":2,"text":"C","code":"43","x":10,"y":20}',
    '',
])

SAMPLE_STEXT = """<?xml version="1.0"?>
<document>
<page id="page1" width="612" height="792">
<block bbox="0 0 1 1">
<line bbox="0 0 1 1" wmode="0" dir="1 0">
<font name="Helvetica" size="12">
<char quad="1 2 3 4 5 6 7 8" x="72" y="91.23" color="#000000" c="A"/>
<char quad="1 2 3 4 5 6 7 8" x="80.004" y="91.23" color="#000000" c="&#xfb01;"/>
<char quad="1 2 3 4 5 6 7 8" x="90" y="91.23" color="#000000" c="&lt;"/>
<char quad="1 2 3 4 5 6 7 8" x="95" y="91.23" color="#000000" c="&quot;"/>
</font>
</line>
</block>
</page>
<page id="page2" width="612" height="792">
</page>
</document>
"""


def self_test():
    failures = 0
    for name, ours, theirs, expected in SELF_TEST_CASES:
        got = tuple(compare_page(ours, theirs))
        if got != expected:
            failures += 1
            print(f"FAIL {name}: got {got}, expected {expected}")
    # Per-page alignment: the same text split differently across pages does not match.
    figures, mismatches, _ = compare_document({1: _seq("ab"), 2: _seq("cd")}, {1: _seq("abcd")}, limit=5)
    expected = {"ours": 4, "theirs": 4, "matched": 2, "box": 2, "boxed": 2, "denominator": 6, "raw_matched": 2,
                "raw_denominator": 6}
    if figures != expected or mismatches != [(1, ("", ""), ("cd", "10.00,10.00")), (2, ("cd", "0.00,10.00"), ("", ""))]:
        failures += 1
        print(f"FAIL per-page alignment: got {figures} {mismatches}")
    # Mismatches are capped at the limit.
    # Mismatches and misplaced glyphs are listed up to the limit, in content order.
    _, mismatches, misplaced = compare_document({1: _seq("axbxcxdxe")}, {1: _seq("aybycydye", 1)}, limit=2)
    if mismatches != [(1, ("x", "5.00,10.00"), ("y", "6.00,10.00")), (1, ("x", "15.00,10.00"), ("y", "16.00,10.00"))] \
            or misplaced != [(1, "a", "0.00,10.00", "1.00,10.00"), (1, "b", "10.00,10.00", "11.00,10.00")]:
        failures += 1
        print(f"FAIL mismatch listing: got {mismatches} {misplaced}")
    pages, bad = read_glyph_jsonl(SAMPLE_JSONL)
    want = {1: [Glyph("A", 72.0, 91.23, "Helvetica", 12.0), Glyph("\ufb01", 80.004, 91.23, "F", 12.0)],
            2: [Glyph("C", 10.0, 20.0, "", 0.0)]}
    if pages != want or bad != 2:
        failures += 1
        print(f"FAIL reading glyph lines: got {pages}, {bad} bad")
    theirs = read_stext(SAMPLE_STEXT)
    if [g.text for g in theirs.get(1, [])] != ["A", "\ufb01", "<", '"'] or theirs.get(2) != [] \
            or theirs[1][1].x != 80.004:
        failures += 1
        print(f"FAIL reading stext: got {theirs}")
    if compare_document(pages, theirs)[0]["matched"] != 3:
        failures += 1
        print("FAIL sample glyph lines against sample stext")
    checks = len(SELF_TEST_CASES) + 5
    print(f"self-test: {checks - failures} of {checks} checks pass")
    return 1 if failures else 0


# ---------------------------------------------------------------------------------------------------------------

def read_manifest(corpus):
    """{relative path: (producer, user password)} from MANIFEST.tsv, empty when there is none."""
    rows = {}
    path = os.path.join(corpus, "MANIFEST.tsv")
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            if line.strip():
                row = dict(zip(header, line.rstrip("\n").split("\t")))
                rows[row.get("path", "")] = (row.get("producer", ""), row.get("user_password", ""))
    return rows


def find_pdfs(corpus):
    found = []
    for root, dirs, files in os.walk(corpus):
        dirs.sort()
        for name in sorted(files):
            if name.lower().endswith(".pdf"):
                found.append(os.path.relpath(os.path.join(root, name), corpus))
    return found


def cli_arguments(cli):
    """The glyph-view arguments for this CLI, or exits with 2 when it has none."""
    try:
        help_text = subprocess.run([cli, "--help"], capture_output=True, timeout=TIMEOUT).stdout.decode(
            "utf-8", "replace")
    except (OSError, subprocess.TimeoutExpired) as e:
        sys.exit(_missing(f"pagewren-cli at {cli} does not run ({e})"))
    if "glyph" not in help_text:
        sys.exit(_missing(f"pagewren-cli at {cli} has no glyph view (its --help does not offer --elements glyph); "
                          "build one that has it, pass its path with --cli, or read kept output with --ours-dir"))
    args = ["--elements", "glyph", "--repair", "-q"]
    if "--unit" in help_text:
        args += ["--unit", "pt"]
    return args


def _missing(message):
    print(f"glyph_agreement: {message}", file=sys.stderr)
    return 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--corpus", default="/work/shared/corpus", help="folder of PDFs (default: %(default)s)")
    parser.add_argument("--cli", default=os.environ.get("PAGEWREN_CLI",
                                                        os.path.join(os.path.dirname(HERE), "build/bin/pagewren-cli")),
                        help="the pagewren-cli binary (default: $PAGEWREN_CLI or build/bin/pagewren-cli)")
    parser.add_argument("--cli-args", help="arguments for pagewren-cli before the PDF and -o DIR, split on spaces "
                                           "(default: --elements glyph --repair -q, plus --unit pt when offered)")
    parser.add_argument("--ours-dir", help="read <name>.jsonl from this folder instead of running pagewren-cli")
    parser.add_argument("--mutool", default="mutool", help="the mutool binary (default: %(default)s)")
    parser.add_argument("--mupdf-options", default=MUPDF_OPTIONS, help="stext options (default: %(default)s)")
    parser.add_argument("--timeout", type=float, default=TIMEOUT, help="seconds per tool run (default: %(default)g)")
    parser.add_argument("--jobs", type=int, default=1, help="files measured at once (default: 1)")
    parser.add_argument("--only", help="measure only files whose path contains this")
    parser.add_argument("--markdown", metavar="FILE", help="also write the report to FILE")
    parser.add_argument("--mismatches", type=int, default=5, help="mismatches listed per file (default: 5)")
    parser.add_argument("--list-below", type=float, default=THRESHOLD,
                        help="list each file below this text or box agreement, in %% (default: %(default)g)")
    parser.add_argument("--self-test", action="store_true", help="check alignment and counting, then exit")
    opts = parser.parse_args()

    if opts.self_test:
        return self_test()
    if opts.jobs < 1:
        parser.error("--jobs must be at least 1")
    if not os.path.isdir(opts.corpus):
        parser.error(f"no corpus folder at {opts.corpus}")
    mutool = shutil.which(opts.mutool)
    if not mutool:
        return _missing(f"no mutool at {opts.mutool} (MuPDF's command-line tool; install mupdf-tools)")
    cli_args = []
    if opts.ours_dir:
        if not os.path.isdir(opts.ours_dir):
            parser.error(f"no folder at {opts.ours_dir}")
    else:
        cli = shutil.which(opts.cli) or (opts.cli if os.access(opts.cli, os.X_OK) else None)
        if not cli:
            return _missing(f"no executable pagewren-cli at {opts.cli} (pass --cli or set PAGEWREN_CLI)")
        opts.cli = os.path.abspath(cli)
        cli_args = opts.cli_args.split() if opts.cli_args else cli_arguments(opts.cli)

    manifest = read_manifest(opts.corpus)
    jobs = []
    for rel in find_pdfs(opts.corpus):
        if opts.only and opts.only not in rel:
            continue
        producer, password = manifest.get(rel, ("", ""))
        jobs.append({"rel": rel, "pdf": os.path.join(os.path.abspath(opts.corpus), rel),
                     "producer": producer_group(producer) if producer and producer != "?" else "unknown",
                     "password": password, "cli": opts.cli, "cli_args": cli_args, "ours_dir": opts.ours_dir,
                     "mutool": mutool, "mupdf_options": opts.mupdf_options, "mismatches": opts.mismatches,
                     "timeout": opts.timeout})
    if not jobs:
        print(f"no PDF under {opts.corpus}" + (f" whose path contains {opts.only!r}" if opts.only else ""))
        return 0

    if opts.jobs == 1:
        results = [measure(job) for job in jobs]
    else:
        with concurrent.futures.ProcessPoolExecutor(max_workers=opts.jobs) as pool:
            results = list(pool.map(measure, jobs))

    usage = [r for r in results if r["status"] == "pagewren-cli usage"]
    if usage and len(usage) == len(results):
        return _missing(f"pagewren-cli rejects its arguments {' '.join(cli_args)}: {usage[0]['message']}")
    text = report(results, opts.list_below)
    print(text, end="")
    if opts.markdown:
        with open(opts.markdown, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
