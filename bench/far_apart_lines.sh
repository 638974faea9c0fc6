#!/usr/bin/env bash
# Time and peak memory of pagewren-cli --formatted on pages whose content moves far apart many times: one
# page that moves down by 0 -100000 Td before each of N short runs (lines), and one that moves right by
# 100000 0 Td (columns, all on one line). Without per-page bounds on empty lines and spaces, 2,000 moves
# down give some 19 million lines, and 2,000 moves right a line of 20 MB.
#   bench/far_apart_lines.sh PAGEWREN_CLI [MEMORY_LIMIT_MB]
# Each run has its address space limited to MEMORY_LIMIT_MB (4096 unless given) so that a build without the
# bounds fails instead of exhausting a shared machine; a failed run is reported with its message.
set -euo pipefail
export LC_ALL=C  # ${#text} counts bytes
usage="usage: bench/far_apart_lines.sh PAGEWREN_CLI [MEMORY_LIMIT_MB]"
cli=$(realpath "${1:?$usage}")
limit_mb=${2:-4096}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# far_apart FILE MOVES "TX TY": a one-page PDF of 612 x 792 whose content is MOVES times "TX TY Td (x) Tj".
far_apart() {
  local content objects=() body="" offsets=() number xref
  content="BT /F1 12 Tf 72 720 Td"$'\n'"$(awk -v n="$2" -v move="$3" 'BEGIN { for (i = 0; i < n; i++) print move " Td (x) Tj" }')"$'\n'"ET"
  objects=("<< /Type /Catalog /Pages 2 0 R >>"
           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>"
           "<< /Length ${#content} >>"$'\n'"stream"$'\n'"$content"$'\n'"endstream"
           "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
  body="%PDF-1.4"$'\n'
  for number in "${!objects[@]}"; do
    offsets+=("${#body}")
    body+="$((number + 1)) 0 obj"$'\n'"${objects[$number]}"$'\n'"endobj"$'\n'
  done
  xref=${#body}
  body+="xref"$'\n'"0 $((${#objects[@]} + 1))"$'\n'"0000000000 65535 f"$'\r\n'
  for number in "${offsets[@]}"; do body+="$(printf "%010d 00000 n" "$number")"$'\r\n'; done
  body+="trailer"$'\n'"<< /Size $((${#objects[@]} + 1)) /Root 1 0 R >>"$'\n'"startxref"$'\n'"$xref"$'\n'"%%EOF"$'\n'
  printf "%s" "$body" >"$1"
}

printf "%-22s %9s %9s %12s %10s %14s | %s\n" file "file KB" seconds "peak MB" "lines" "longest line" result
for layout in "lines-2000:2000:0 -100000" "lines-20000:20000:0 -100000" "columns-2000:2000:100000 0" \
            "columns-20000:20000:100000 0"; do
  name=${layout%%:*}; rest=${layout#*:}; moves=${rest%%:*}; move=${rest#*:}
  pdf="$scratch/$name.pdf"
  far_apart "$pdf" "$moves" "$move"
  start=$(date +%s%N)
  rc=0
  (ulimit -v $((limit_mb * 1024)); /usr/bin/time -o "$scratch/time" -f "%M" \
    "$cli" --formatted -q -j 1 --stdout "$pdf" >"$scratch/out" 2>"$scratch/err") || rc=$?
  end=$(date +%s%N)
  if [ "$rc" -eq 0 ]; then
    result=ok
    lines=$(wc -l <"$scratch/out")
    longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$scratch/out")
  else
    result="failed ($rc): $(grep -v '^Command' "$scratch/err" | head -c 120 | tr '\n' ' ')"
    lines=- longest=-
  fi
  printf "%-22s %9d %9s %12s %10s %14s | %s\n" "$name" $(($(stat -c %s "$pdf") / 1024)) \
    "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }')" \
    "$(awk -v kib="$(tail -n 1 "$scratch/time")" 'BEGIN { printf "%.1f", kib / 1024 }')" \
    "$lines" "$longest" "$result"
done
