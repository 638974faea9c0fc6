#!/usr/bin/env python3
"""Word recall of pagewren-cli's text against poppler's pdftotext, on the real files of ../shared/corpus/.

    bench/fidelity.py [PAGEWREN_CLI] [--kind KIND] [--corpus DIR] [-j N] [--only SUBSTRING] [--markdown FILE]
                      [--cli-args "ARGS"] [--list-below PERCENT] [--timeout SECONDS]
    bench/fidelity.py --self-test

Only corpus PDFs with a reference layout text (reference/<folder>/<name>.layout.txt, i.e. files poppler reads)
are measured, so every kind covers the same files. The CLI is run once per file with the kind's arguments, then
--password PW when the manifest gives a user password, then the PDF; its standard output is the text measured.

--kind formatted (the default; the figures and report are the same as before the other kinds existed)
    pagewren-cli --formatted --stdout --utf8 -q -j 1, against reference/<folder>/<name>.layout.txt. Both texts
    are NFC-normalised and split into words on whitespace; the share is the size of the multiset intersection
    divided by the number of reference words. Prints a table per file, a summary per producer, the files below
    90% and the files that failed to load.

--kind unicode-layout
    pagewren-cli --unicode --layout --stdout -q -j 1, against the same pdftotext -layout texts.

--kind unicode-reading
    pagewren-cli --unicode --reading --stdout -q -j 1, against pdftotext in its default (reading order) mode.
    The corpus keeps -raw and -layout texts only, so unless reference/<folder>/<name>.reading.txt exists,
    `pdftotext [-upw PW] -enc UTF-8 PDF -` is run here for each file; the report says how many references
    were run here and with which pdftotext.

For the unicode kinds both texts are NFKC-normalised (ligatures such as U+FB01 become "fi", compatibility forms
their plain letters), soft hyphens (U+00AD) are removed and form feeds (one after each page) count as white
space; words are the whitespace-separated tokens. recall = |ours ∩ reference| / |reference| and
precision = |ours ∩ reference| / |ours|, with ∩ the multiset intersection, so dropped words lower the recall
and invented or broken words the precision. The report (Markdown, printed and with --markdown FILE also
written) has a table per producer family (producer_group below) with files, reference words, recall and
precision, and the total; then every file below --list-below (95%) in recall or precision, with its figures and
the 10 most frequent missing words and extra words; then the files that failed to load, the files whose
reference could not be made, and the files converted with messages.

--cli-args replaces the kind's arguments (split on spaces; --password and the PDF still follow). --only keeps
the files whose corpus path contains the substring. Each run has a time limit (--timeout, 120 s); a run that
exceeds it is ended with everything it started and listed as failed.

Exit status: 0 whatever the figures; 1 when --self-test finds a fault; 2 for bad arguments, a missing CLI or
pdftotext, or a CLI that rejects the kind's arguments for every file.
"""

import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import signal
import subprocess
import sys
import unicodedata

TIMEOUT = 120            # seconds per run of the CLI or of pdftotext
LIST_BELOW = 95.0        # unicode kinds: files below this recall or precision are listed one by one
SAMPLE = 10              # missing and extra words shown per listed file
REFERENCE_SUFFIX = {"layout": ".layout.txt", "reading": ".reading.txt"}
KINDS = {
    "formatted": (["--formatted", "--stdout", "--utf8", "-q", "-j", "1"], "layout"),
    "unicode-layout": (["--unicode", "--layout", "--stdout", "-q", "-j", "1"], "layout"),
    "unicode-reading": (["--unicode", "--reading", "--stdout", "-q", "-j", "1"], "reading"),
}
SOFT_HYPHEN = "\u00ad"


def words(text):
    """The formatted kind's words: NFC, split on whitespace."""
    return collections.Counter(unicodedata.normalize("NFC", text).split())


def unicode_words(text):
    """The unicode kinds' words: NFKC, soft hyphens removed, form feeds as spaces, split on whitespace."""
    text = unicodedata.normalize("NFKC", text).replace(SOFT_HYPHEN, "").replace("\f", " ")
    return collections.Counter(text.split())


def compare(reference, ours):
    """Figures of one file from two word multisets: reference and our word counts, the words in common, and
    the missing (reference only) and extra (ours only) words as Counters."""
    common = reference & ours
    return {"reference": sum(reference.values()), "ours": sum(ours.values()), "common": sum(common.values()),
            "missing": reference - ours, "extra": ours - reference}


def share(part, whole):
    return 100.0 * part / whole if whole else None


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


def run(args, timeout):
    """Runs a tool and returns (exit status or None on time-out, stdout text, stderr text)."""
    # A session of its own, so that a time-out ends the tool and whatever it started (a wrapper script's
    # children would otherwise keep the pipe open and the wait would never end).
    try:
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                start_new_session=True)
    except OSError as e:
        return -1, "", str(e)
    with proc:
        try:
            out, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            return None, "", f"timed out after {timeout:g} s"
    return (proc.returncode, out.decode("utf-8", "replace"), err.decode("utf-8", "replace").strip())


def convert(cli, args, pdf, password, timeout=TIMEOUT):
    """Our text of one file: (text or None when it failed, message or None)."""
    args = [cli] + args
    if password:
        args += ["--password", password]
    status, out, err = run(args + [pdf], timeout)
    if status is None:
        return None, err
    if status != 0 or err:
        # The CLI names the file before its message.
        msg = err.replace(pdf + ": ", "") or f"exit status {status}"
        return (None if status != 0 else out), msg
    return out, None


def reading_reference(pdftotext, pdf, password, timeout=TIMEOUT):
    """pdftotext's default-mode text of one file: (text or None, message or None)."""
    args = [pdftotext, "-enc", "UTF-8"]
    if password:
        args += ["-upw", password]
    status, out, err = run(args + [pdf, "-"], timeout)
    if status is None:
        return None, err
    if status != 0:
        return None, err or f"exit status {status}"
    return out, None


def read_manifest(corpus):
    rows = []
    with open(os.path.join(corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            if line.strip():
                rows.append(dict(zip(header, line.rstrip("\n").split("\t"))))
    return rows


def measure(job):
    """Everything about one file of a unicode kind, as a plain dict."""
    row, opts = job["row"], job["opts"]
    pdf = os.path.join(opts["corpus"], row["path"])
    password = row.get("user_password", "")
    result = {"path": row["path"], "producer": producer_group(row.get("producer", "")), "status": "ok",
              "message": None, "reference_run": False}
    if job["reference"]:
        with open(job["reference"], encoding="utf-8", errors="replace") as f:
            ref_text = f.read()
    else:
        ref_text, err = reading_reference(opts["pdftotext"], pdf, password, opts["timeout"])
        result["reference_run"] = True
        if ref_text is None:
            result.update(status="no reference", message=err)
            return result
    text, msg = convert(opts["cli"], opts["cli_args"], pdf, password, opts["timeout"])
    result["message"] = msg
    if text is None:
        result["status"] = "failed"
        return result
    result.update(compare(unicode_words(ref_text), unicode_words(text)))
    return result


# ---------------------------------------------------------------------------------------------------------------
# Reports

def pct(value, digits=1):
    return "n/a" if value is None else f"{value:.{digits}f}"


def cell(text):
    return str(text).replace("|", "\\|").replace("\n", " / ").replace("`", "'")


def sample(counter, n=SAMPLE):
    """The n most frequent words of a Counter, ties in alphabetical order, as `word` ×count."""
    top = sorted(counter.items(), key=lambda kv: (-kv[1], kv[0]))[:n]
    return ", ".join(f"`{cell(w)}` ×{c}" for w, c in top) or "none"


def unicode_report(results, title, note="", threshold=LIST_BELOW):
    lines = []
    measured = [r for r in results if r["status"] == "ok"]
    failed = [r for r in results if r["status"] == "failed"]
    no_ref = [r for r in results if r["status"] == "no reference"]
    lines.append(f"## {title} ({len(measured)} files measured, {len(failed)} failed to load"
                 + (f", {len(no_ref)} without reference" if no_ref else "") + ")")
    lines.append("")
    if note:
        lines.append(note)
        lines.append("")
    lines.append("| producer | files | reference words | our words | common | recall % | precision % |"
                 " lowest recall % |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|")
    groups = collections.defaultdict(list)
    for r in measured:
        groups[r["producer"]].append(r)

    def row(name, rs):
        ref = sum(r["reference"] for r in rs)
        ours = sum(r["ours"] for r in rs)
        common = sum(r["common"] for r in rs)
        lowest = min((share(r["common"], r["reference"]) for r in rs if r["reference"]), default=None)
        return (f"| {name} | {len(rs)} | {ref} | {ours} | {common} | {pct(share(common, ref))} |"
                f" {pct(share(common, ours))} | {pct(lowest)} |")

    for name in sorted(groups, key=str.lower):
        lines.append(row(cell(name), groups[name]))
    lines.append(row("**all**", measured))

    def below_key(r):
        recall, precision = share(r["common"], r["reference"]), share(r["common"], r["ours"])
        return min(v for v in (recall, precision, 100.0) if v is not None)

    below = sorted((r for r in measured if below_key(r) < threshold), key=lambda r: (below_key(r), r["path"]))
    lines.append("")
    lines.append(f"## Files below {threshold:g}% recall or precision ({len(below)})")
    for r in below:
        lines.append("")
        lines.append(f"### {cell(r['path'])} ({cell(r['producer'])})")
        lines.append("")
        lines.append(f"reference words {r['reference']}, our words {r['ours']}, common {r['common']}: "
                     f"recall {pct(share(r['common'], r['reference']))}%, "
                     f"precision {pct(share(r['common'], r['ours']))}%"
                     + (f"; {cell(r['message'])}" if r["message"] else ""))
        lines.append("")
        lines.append(f"- missing ({sum(r['missing'].values())}): {sample(r['missing'])}")
        lines.append(f"- extra ({sum(r['extra'].values())}): {sample(r['extra'])}")

    lines.append("")
    lines.append(f"## Failed to load ({len(failed)})")
    if failed:
        lines.append("")
        lines.append("| file | producer | error |")
        lines.append("|---|---|---|")
        for r in sorted(failed, key=lambda r: r["path"]):
            lines.append(f"| {cell(r['path'])} | {cell(r['producer'])} | {cell(r['message'])} |")
    if no_ref:
        lines.append("")
        lines.append(f"## No reference: pdftotext failed ({len(no_ref)}; left out of the figures)")
        lines.append("")
        for r in sorted(no_ref, key=lambda r: r["path"]):
            lines.append(f"- {cell(r['path'])}: {cell(r['message'])}")
    noted = [r for r in measured if r["message"]]
    if noted:
        lines.append("")
        lines.append(f"## Converted with messages ({len(noted)}; their text is measured above)")
        lines.append("")
        for r in sorted(noted, key=lambda r: r["path"]):
            lines.append(f"- {cell(r['path'])}: {cell(r['message'])}")
    return "\n".join(lines) + "\n"


def formatted_report(jobs, outputs):
    """The formatted kind's report, as it has always been printed."""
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
        results.append((row["path"], producer_group(row["producer"]), row["pages"], total, held, share(held, total)))

    out = []
    out.append(f"## Words of pdftotext -layout held by pagewren --formatted ({len(results)} files)\n")
    out.append("| file | producer | pages | reference words | share % |")
    out.append("|---|---|---:|---:|---:|")
    for path, group, pages, total, held, s in results:
        out.append(f"| {path} | {group} | {pages} | {total} | {pct(s)} |")

    out.append("\n## Per producer\n")
    out.append("| producer | files | reference words | words held | share % | lowest file % |")
    out.append("|---|---:|---:|---:|---:|---:|")
    by_group = collections.defaultdict(list)
    for r in results:
        by_group[r[1]].append(r)
    for group in sorted(by_group, key=str.lower):
        rs = by_group[group]
        total = sum(r[3] for r in rs)
        held = sum(r[4] for r in rs)
        lowest = min((r[5] for r in rs if r[5] is not None), default=None)
        out.append(f"| {group} | {len(rs)} | {total} | {held} | {pct(share(held, total))} | {pct(lowest)} |")
    total = sum(r[3] for r in results)
    held = sum(r[4] for r in results)
    out.append(f"| **all** | {len(results)} | {total} | {held} | {pct(share(held, total))} | |")

    below = [r for r in results if r[5] is not None and r[5] < 90.0]
    out.append(f"\n## Below 90% ({len(below)} files)\n")
    for path, group, pages, total, held, s in sorted(below, key=lambda r: r[5]):
        out.append(f"- {path} ({group}): {pct(s)}%")

    out.append(f"\n## Failed to load ({len(failures)} files)\n")
    out.append("| file | error |")
    out.append("|---|---|")
    for path, err in failures:
        out.append(f"| {path} | {err.replace('|', '/').replace(chr(10), ' / ')} |")
    if warnings:
        out.append(f"\n## Converted with messages ({len(warnings)} files; their text is measured above)\n")
        out.append("| file | message |")
        out.append("|---|---|")
        for path, err in warnings:
            out.append(f"| {path} | {err.replace('|', '/').replace(chr(10), ' / ')} |")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------------------------
# Self-test

# (name, our text, reference text, expected (reference words, our words, common words))
SELF_TEST_CASES = [
    ("ligatures U+FB01 and U+FB03 equal fi and ffi after NFKC", "\ufb01ne o\ufb03ce", "fine office", (2, 2, 2)),
    ("compatibility forms: fullwidth letters, superscript two", "\uff21\uff22 x\u00b2", "AB x2", (2, 2, 2)),
    ("decomposed e + U+0301 equals composed e-acute", "cafe\u0301", "caf\u00e9", (1, 1, 1)),
    ("soft hyphen inside a word is removed", "hy\u00adphen\u00ad", "hyphen", (1, 1, 1)),
    ("soft hyphen standing alone is no word", "a \u00ad b", "a b", (2, 2, 2)),
    ("form feeds after pages separate words and are no words", "end\fstart\f\f", "end start", (2, 2, 2)),
    ("no-break space and tab separate words", "a\u00a0b\tc", "a b c", (3, 3, 3)),
    ("multiset: a word counts as often as both sides have it", "the the the cat", "the the dog cat cat", (5, 4, 3)),
    ("case and punctuation matter", "Word word word.", "word word", (2, 3, 1)),
    ("empty on both sides", "", "", (0, 0, 0)),
]


def self_test():
    failures = 0

    def check(ok, what):
        nonlocal failures
        if not ok:
            failures += 1
            print(f"FAIL {what}")

    for name, ours, reference, expected in SELF_TEST_CASES:
        f = compare(unicode_words(reference), unicode_words(ours))
        got = (f["reference"], f["ours"], f["common"])
        check(got == expected, f"{name}: got {got}, expected {expected}")
    f = compare(unicode_words("the the dog cat cat"), unicode_words("the the the cat"))
    check(f["missing"] == collections.Counter({"dog": 1, "cat": 1}) and f["extra"] == collections.Counter(
        {"the": 1}), f"missing and extra words: got {f['missing']} {f['extra']}")
    # The formatted kind keeps its NFC words: a ligature stays one unknown word there.
    check(words("\ufb01ne") != words("fine") and words("cafe\u0301") == words("caf\u00e9"),
          "formatted kind: NFC words, no NFKC")
    check(sample(collections.Counter({"b": 2, "a": 2, "c": 5, "d": 1}), 3) == "`c` ×5, `a` ×2, `b` ×2",
          "sample: most frequent first, ties alphabetical, capped")

    # A report: a perfect file, one that drops words, one that invents words, one that fails to load.
    def result(path, producer, reference, ours, status="ok", message=None):
        r = {"path": path, "producer": producer, "status": status, "message": message, "reference_run": False}
        if status == "ok":
            r.update(compare(unicode_words(reference), unicode_words(ours)))
        return r

    page = " ".join(f"w{i}" for i in range(100))
    results = [result("a/perfect.pdf", "pdfTeX", page, page),
               result("a/drops.pdf", "pdfTeX", page + " gone lost gone gone lost gone", page),
               result("b/invents.pdf", "cairo", page, page + " " + " ".join(["junk"] * 8)),
               result("b/broken.pdf", "cairo", "", "", "failed", "no cross-reference table | at 12")]
    text = unicode_report(results, "test")
    below = text.split("## Files below")[1].split("## Failed to load")[0]
    check("drops.pdf" in below and "invents.pdf" in below and "perfect.pdf" not in below
          and "broken.pdf" not in below, "report: files below the threshold")
    check("- missing (6): `gone` ×4, `lost` ×2" in below and "- extra (8): `junk` ×8" in below,
          "report: missing and extra samples")
    check("recall 94.3%, precision 100.0%" in below and "recall 100.0%, precision 92.6%" in below, "report: a listed file's figures")
    check("| pdfTeX | 2 | 206 | 200 | 200 | 97.1 | 100.0 | 94.3 |" in text
          and "| **all** | 3 | 306 | 308 | 300 | 98.0 | 97.4 | 94.3 |" in text, "report: producer and total rows")
    check("| b/broken.pdf | cairo | no cross-reference table \\| at 12 |" in text.split("## Failed to load")[1],
          "report: failed file listed apart")
    checks = len(SELF_TEST_CASES) + 8
    print(f"self-test: {checks - failures} of {checks} checks pass")
    return 1 if failures else 0


# ---------------------------------------------------------------------------------------------------------------

def _stop(message):
    print(f"fidelity: {message}", file=sys.stderr)
    return 2


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli", nargs="?", default="build-rel/bin/pagewren-cli",
                        help="the pagewren-cli binary (default: %(default)s)")
    parser.add_argument("--kind", choices=sorted(KINDS), default="formatted",
                        help="which text to measure (default: %(default)s)")
    parser.add_argument("--corpus", default=os.path.normpath(os.path.join(here, "../../shared/corpus")),
                        help="corpus folder with MANIFEST.tsv and reference/ (default: %(default)s)")
    parser.add_argument("-j", "--jobs", dest="j", type=int, default=os.cpu_count() or 2,
                        help="files converted at once (default: the number of cores)")
    parser.add_argument("--cli-args", help="arguments for pagewren-cli before --password and the PDF, split on "
                                           "spaces (default: the kind's, see above)")
    parser.add_argument("--only", help="measure only files whose corpus path contains this")
    parser.add_argument("--markdown", metavar="FILE", help="also write the report to FILE")
    parser.add_argument("--list-below", type=float, default=LIST_BELOW,
                        help="unicode kinds: list each file below this recall or precision, in %% "
                             "(default: %(default)g)")
    parser.add_argument("--timeout", type=float, default=TIMEOUT, help="seconds per run (default: %(default)g)")
    parser.add_argument("--pdftotext", default="pdftotext", help="pdftotext binary for --kind unicode-reading")
    parser.add_argument("--self-test", action="store_true", help="check the word counting and report, then exit")
    opts = parser.parse_args()
    if opts.self_test:
        return self_test()
    if opts.j < 1:
        parser.error("-j must be at least 1")
    if opts.timeout <= 0:
        parser.error("--timeout must be positive")
    if not os.path.exists(os.path.join(opts.corpus, "MANIFEST.tsv")):
        parser.error(f"no MANIFEST.tsv in {opts.corpus}")
    cli = opts.cli if os.access(opts.cli, os.X_OK) and not os.path.isdir(opts.cli) else shutil.which(opts.cli)
    if not cli:
        return _stop(f"no executable CLI at {opts.cli}")
    cli = os.path.abspath(cli)
    kind_args, mode = KINDS[opts.kind]
    cli_args = opts.cli_args.split() if opts.cli_args is not None else kind_args
    corpus = os.path.abspath(opts.corpus)

    jobs = []
    for row in read_manifest(corpus):
        if opts.only and opts.only not in row["path"]:
            continue
        folder, name = os.path.split(row["path"])
        stem = os.path.join(corpus, "reference", folder, os.path.splitext(name)[0])
        if os.path.exists(stem + ".layout.txt"):
            ref = stem + REFERENCE_SUFFIX[mode]
            jobs.append((row, ref if os.path.exists(ref) else None))
    if not jobs:
        print(f"no corpus file with a reference text" + (f" whose path contains {opts.only!r}" if opts.only else ""))
        return 0

    pdftotext = None
    if any(ref is None for _, ref in jobs):
        pdftotext = shutil.which(opts.pdftotext)
        if not pdftotext:
            return _stop(f"no {opts.pdftotext} to make the reading-order references (install poppler-utils)")

    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        if opts.kind == "formatted":
            outputs = list(pool.map(lambda job: convert(cli, cli_args, os.path.join(corpus, job[0]["path"]),
                                                        job[0].get("user_password", ""), opts.timeout), jobs))
            messages = [msg for text, msg in outputs if text is None]
        else:
            shared = {"corpus": corpus, "cli": cli, "cli_args": cli_args, "pdftotext": pdftotext,
                      "timeout": opts.timeout}
            results = list(pool.map(measure, [{"row": row, "reference": ref, "opts": shared} for row, ref in jobs]))
            messages = [r["message"] for r in results if r["status"] == "failed"]

    # A CLI without this kind rejects its arguments for every file: say so instead of listing every file as
    # failing to load.
    if messages and len(messages) == len(jobs) and all("--help" in (m or "") for m in messages):
        return _stop(f"{cli} rejects the arguments {' '.join(cli_args)}: {messages[0]}")

    if opts.kind == "formatted":
        text = formatted_report(jobs, outputs)
    else:
        title = (f"Words of pdftotext{' -layout' if mode == 'layout' else ''} found by pagewren-cli "
                 f"{' '.join(cli_args)}")
        note = ""
        ran = sum(1 for r in results if r["reference_run"])
        if ran:
            version = run([pdftotext, "-v"], 10)[2].splitlines()
            note = (f"Reference: `pdftotext -enc UTF-8 [-upw PW] PDF -` run here for {ran} files"
                    f" ({version[0] if version else pdftotext}), as the corpus keeps no reading-order texts"
                    + (f"; {len(results) - ran} from the corpus" if ran < len(results) else "") + ".")
        text = unicode_report(results, title, note, opts.list_below)
    print(text, end="")
    if opts.markdown:
        with open(opts.markdown, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
