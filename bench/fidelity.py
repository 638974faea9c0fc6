#!/usr/bin/env python3
"""Word recall of pagewren-cli's formatted text against pdftotext -layout, on the real files of ../shared/corpus/.

    bench/fidelity.py [PAGEWREN_CLI] [--corpus DIR] [-j N]

For every corpus PDF that has a reference layout text (reference/<folder>/<name>.layout.txt) the CLI is run with
--formatted --stdout --utf8 (and --password when the manifest gives a user password). Both texts are split into
words on whitespace and NFC-normalised; the share is the size of the multiset intersection divided by the number
of reference words. Prints a markdown table per file, a summary per producer and the files that failed to load.
"""

import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import unicodedata


def words(text):
    return collections.Counter(unicodedata.normalize("NFC", text).split())


def producer_group(producer):
    """Groups the manifest's producer strings: version numbers, generator details and qpdf rewrites dropped."""
    p = re.sub(r",\s*rewritten by qpdf.*$", "", producer).strip()
    p = re.sub(r"\s*\+\s*(qpdf object streams|incremental\.py).*$", "", p).strip()
    rules = [
        (r"pdfTeX", "pdfTeX"),
        (r"Libre\s*Office", "LibreOffice"),
        (r"^groff.*ghostscript", "groff + ghostscript"),
        (r"enscript.*ghostscript", "enscript + ghostscript"),
        (r"ghostscript", "ghostscript"),
        (r"pango-view|cairo", "cairo"),
        (r"ReportLab", "ReportLab"),
        (r"Skia/PDF.*Google Docs", "Skia/PDF (Google Docs)"),
        (r"imagemagick", "ImageMagick"),
        (r"WeasyPrint", "WeasyPrint"),
        (r"FPDF", "FPDF2"),
        (r"^(pypdf|PyPDF2)$", "pypdf"),
        (r"^Qt ", "Qt"),
        (r"qpdf test suite", "qpdf test suite"),
        (r"^(\?|unknown)?$", "unknown"),
    ]
    for pattern, group in rules:
        if re.search(pattern, p, re.IGNORECASE):
            return group
    return re.sub(r"\s+[\d.]+.*$", "", p) or "unknown"


def convert(cli, pdf, password):
    args = [cli, "--formatted", "--stdout", "--utf8", "-q", "-j", "1"]
    if password:
        args += ["--password", password]
    try:
        run = subprocess.run(args + [pdf], capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return None, "timed out after 120 s"
    err = run.stderr.decode("utf-8", "replace").strip()
    if run.returncode != 0 or err:
        # The CLI names the file before its message.
        msg = err.replace(pdf + ": ", "") or f"exit status {run.returncode}"
        return (None if run.returncode != 0 else run.stdout.decode("utf-8", "replace")), msg
    return run.stdout.decode("utf-8", "replace"), None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("cli", nargs="?", default="build-rel/bin/pagewren-cli")
    parser.add_argument("--corpus", default=os.path.normpath(os.path.join(here, "../../shared/corpus")))
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    opts = parser.parse_args()
    if not os.access(opts.cli, os.X_OK):
        sys.exit(f"no executable CLI at {opts.cli}")

    rows = []
    with open(os.path.join(opts.corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            if line.strip():
                rows.append(dict(zip(header, line.rstrip("\n").split("\t"))))

    jobs = []
    for row in rows:
        folder, name = os.path.split(row["path"])
        ref = os.path.join(opts.corpus, "reference", folder, os.path.splitext(name)[0] + ".layout.txt")
        if os.path.exists(ref):
            jobs.append((row, ref))

    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        outputs = list(pool.map(
            lambda job: convert(opts.cli, os.path.join(opts.corpus, job[0]["path"]), job[0].get("user_password", "")),
            jobs))

    results, failures, warnings = [], [], []
    for (row, ref), (text, err) in zip(jobs, outputs):
        if text is None:
            failures.append((row["path"], err))
            continue
        if err:
            warnings.append((row["path"], err))
        with open(ref, encoding="utf-8", errors="replace") as f:
            ref_words = words(f.read())
        ours = words(text)
        total = sum(ref_words.values())
        held = sum((ref_words & ours).values())
        share = 100.0 * held / total if total else None
        results.append((row["path"], producer_group(row["producer"]), row["pages"], total, held, share))

    def pct(share):
        return "n/a" if share is None else f"{share:.1f}"

    print(f"## Words of pdftotext -layout held by pagewren --formatted ({len(results)} files)\n")
    print("| file | producer | pages | reference words | share % |")
    print("|---|---|---:|---:|---:|")
    for path, group, pages, total, held, share in results:
        print(f"| {path} | {group} | {pages} | {total} | {pct(share)} |")

    print("\n## Per producer\n")
    print("| producer | files | reference words | words held | share % | lowest file % |")
    print("|---|---:|---:|---:|---:|---:|")
    by_group = collections.defaultdict(list)
    for r in results:
        by_group[r[1]].append(r)
    for group in sorted(by_group, key=str.lower):
        rs = by_group[group]
        total = sum(r[3] for r in rs)
        held = sum(r[4] for r in rs)
        lowest = min((r[5] for r in rs if r[5] is not None), default=None)
        print(f"| {group} | {len(rs)} | {total} | {held} | {pct(100.0 * held / total if total else None)} |"
              f" {pct(lowest)} |")
    total = sum(r[3] for r in results)
    held = sum(r[4] for r in results)
    print(f"| **all** | {len(results)} | {total} | {held} | {pct(100.0 * held / total if total else None)} | |")

    below = [r for r in results if r[5] is not None and r[5] < 90.0]
    print(f"\n## Below 90% ({len(below)} files)\n")
    for path, group, pages, total, held, share in sorted(below, key=lambda r: r[5]):
        print(f"- {path} ({group}): {pct(share)}%")

    print(f"\n## Failed to load ({len(failures)} files)\n")
    print("| file | error |")
    print("|---|---|")
    for path, err in failures:
        print(f"| {path} | {err.replace('|', '/').replace(chr(10), ' / ')} |")
    if warnings:
        print(f"\n## Converted with messages ({len(warnings)} files; their text is measured above)\n")
        print("| file | message |")
        print("|---|---|")
        for path, err in warnings:
            print(f"| {path} | {err.replace('|', '/').replace(chr(10), ' / ')} |")


if __name__ == "__main__":
    main()
