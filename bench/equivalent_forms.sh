#!/usr/bin/env bash
# Equivalent forms of 25 x 25 puzzles, one per input line: symbols relabelled, rows permuted
# within each band and the bands permuted, the same for columns and stacks, and every second
# puzzle transposed. Each form has as many solutions as its puzzle and is as hard for a sound
# search, but hands a solver its clauses in another order: a check that a figure measured on
# one set of puzzles holds for puzzles like them.
#
#   bench/equivalent_forms.sh FILE SEED >FORMS
#
# The same seed gives the same forms on every machine (a Park-Miller generator in awk).
set -euo pipefail
(($# == 2)) || { echo "usage: $0 FILE SEED" >&2; exit 2; }
tr -d '\r' <"$1" | awk -v seed="$2" '
  function next_random(n) { x = (16807 * x) % 2147483647; return x % n }
  # perm[0..24]: bands in random order, the five lines of each band in random order.
  function line_order(perm,   b, i, j, t, band, inner) {
    for (i = 0; i < 5; i++) band[i] = i
    for (i = 4; i > 0; i--) { j = next_random(i + 1); t = band[i]; band[i] = band[j]; band[j] = t }
    for (b = 0; b < 5; b++) {
      for (i = 0; i < 5; i++) inner[i] = i
      for (i = 4; i > 0; i--) { j = next_random(i + 1); t = inner[i]; inner[i] = inner[j]; inner[j] = t }
      for (i = 0; i < 5; i++) perm[b * 5 + i] = band[b] * 5 + inner[i]
    }
  }
  BEGIN { x = seed * 7919 + 1; symbols = "ABCDEFGHIJKLMNOPQRSTUVWXY" }
  length($0) == 625 {
    line_order(rows); line_order(cols)
    for (i = 1; i <= 25; i++) label[i] = substr(symbols, i, 1)
    for (i = 25; i > 1; i--) { j = next_random(i) + 1; t = label[i]; label[i] = label[j]; label[j] = t }
    out = ""
    for (r = 0; r < 25; r++)
      for (c = 0; c < 25; c++) {
        rr = NR % 2 ? r : c; cc = NR % 2 ? c : r
        ch = substr($0, rows[rr] * 25 + cols[cc] + 1, 1)
        k = index(symbols, toupper(ch))
        out = out (k ? label[k] : ".")
      }
    print out
  }'
