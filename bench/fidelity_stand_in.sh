#!/usr/bin/env bash
# Stand-in for pagewren-cli's Unicode text, for trying bench/fidelity.py before the CLI writes that kind:
#
#   bench/fidelity_stand_in.sh --unicode [--reading | --layout | --raw] --stdout [-q] [-j N] [--password PW] PDF
#
# answers with poppler's pdftotext in the matching mode (default mode, -layout, -raw), UTF-8, a form feed after
# each page, so the recall against pdftotext is about 100%. With FIDELITY_STAND_IN_DROP=SUBSTRING set, every
# fifth word of each PDF whose path contains SUBSTRING is left out, so the report has a file to flag.
# Anything else is refused as the CLI refuses bad arguments: a message naming --help, exit status 2.
set -euo pipefail

usage() {
  echo "$1" >&2
  echo "Run with --help for more information." >&2
  exit 2
}

unicode=0 stdout=0 mode=() password=() pdf=""
while [ $# -gt 0 ]; do
  case "$1" in
    --unicode) unicode=1 ;;
    --reading) mode=() ;;
    --layout) mode=(-layout) ;;
    --raw) mode=(-raw) ;;
    --stdout) stdout=1 ;;
    -q | --quiet) ;;
    -j | --jobs) [ $# -ge 2 ] || usage "$1 needs a number"; shift ;;
    --password) [ $# -ge 2 ] || usage "--password needs a value"; password=(-upw "$2"); shift ;;
    -*) usage "The following argument was not expected: $1" ;;
    *) [ -z "$pdf" ] || usage "one PDF only: $1"; pdf="$1" ;;
  esac
  shift
done
[ "$unicode" -eq 1 ] && [ "$stdout" -eq 1 ] && [ -n "$pdf" ] || usage "needs --unicode --stdout PDF"

if [ -n "${FIDELITY_STAND_IN_DROP:-}" ] && [[ "$pdf" == *"$FIDELITY_STAND_IN_DROP"* ]]; then
  pdftotext -q -enc UTF-8 "${mode[@]}" "${password[@]}" "$pdf" - |
    awk '{ line = ""; for (i = 1; i <= NF; i++) if (++n % 5 != 0) line = line (line == "" ? "" : " ") $i; print line }'
else
  exec pdftotext -q -enc UTF-8 "${mode[@]}" "${password[@]}" "$pdf" -
fi
