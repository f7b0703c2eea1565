#!/usr/bin/env bash
# Every command, tool and benchmark script README.md and docs/*.md cite
# still exists and parses, and the measuring tools still start: each runs
# a few seconds against this build (a tool that stopped at its first step
# would otherwise only be found the next time someone measures). The
# scripts/ commands install packages and build whole trees, so they are
# only parsed here; scripts/test runs them.
#   tests/e2e/documented_tools.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src="${1:?usage: documented_tools.sh SOURCE_DIR BUILD_DIR}"
build="${2:?usage: documented_tools.sh SOURCE_DIR BUILD_DIR}"
status=0
fail() { echo "FAILED: $*"; status=1; }

mapfile -t cited < <(grep -ohE '\b(scripts|tools|bench|web/test)/[A-Za-z0-9_.-]*[A-Za-z0-9_]' \
  "$src/README.md" "$src"/docs/*.md | sort -u)
[ "${#cited[@]}" -gt 0 ] || fail "no tool cited in the docs: the pattern no longer matches"
for path in "${cited[@]}"; do
  if [ -f "$src/$path" ]; then
    case "$path" in
      *.mjs) node --check "$src/$path" || fail "$path does not parse" ;;
      *.cpp | *.hpp | *.md) ;;
      *)
        [ -x "$src/$path" ] || fail "$path is not executable"
        bash -n "$src/$path" || fail "$path does not parse"
        ;;
    esac
  elif [ -x "$build/$path" ]; then
    :  # a program the build makes, such as bench/moirelight_bench
  elif [ "$path" = bench/moirelight_bench ] && [ ! -d "$build/bench" ]; then
    echo "skipped: $path (this build has no benchmarks)"
  else
    fail "$path is cited but neither in the sources nor in the build"
  fi
done

# started: COMMAND... runs to the end with status 0 and prints OUTPUT_PATTERN
started() {
  local name="$1" pattern="$2"
  shift 2
  local out
  if ! out="$("$@" 2>&1)"; then
    fail "$name stopped: $(tail -3 <<<"$out")"
  elif ! grep -qE "$pattern" <<<"$out"; then
    fail "$name printed no '$pattern': $(tail -3 <<<"$out")"
  elif grep -q 'differs' <<<"$out"; then
    fail "$name: $(grep 'differs' <<<"$out")"
  else
    echo "ok: $name"
  fi
}

if command -v gifsicle >/dev/null; then
  started tools/gif_compare.sh '\| webm \|' env PREBUILT=1 BUILD="$build" TICKS=60 ONLY=0 \
    EFFORTS=0 "$src/tools/gif_compare.sh"
  started 'GOAL=1 tools/gif_compare.sh' '\| pattern L \|.*\| yes \|' env PREBUILT=1 BUILD="$build" \
    TICKS=60 GOAL=1 "$src/tools/gif_compare.sh"
else
  echo "skipped: tools/gif_compare.sh (gifsicle not installed)"
fi
if command -v Xvfb >/dev/null; then
  started bench/window_cpu.sh 'exit screen .* = [0-9]' env WINDOW_SECONDS=1 ROUNDS=1 \
    SETTLE_SECONDS=1 MOIRE2=/nonexistent "$src/bench/window_cpu.sh" "$build/moirelight"
  started bench/side_by_side_cpu.sh 'all at once' env SECONDS_EACH=1 ROUNDS=1 \
    SETTLE_SECONDS=1 MOIRE2=/nonexistent "$src/bench/side_by_side_cpu.sh" "$build/moirelight"
else
  echo "skipped: bench/window_cpu.sh, bench/side_by_side_cpu.sh (Xvfb not installed)"
fi
if [ -x "$build/bench/moirelight_bench" ]; then
  started bench/moirelight_bench 'BM_' "$build/bench/moirelight_bench" --benchmark_list_tests
fi
exit $status
