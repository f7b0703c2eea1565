#!/usr/bin/env bash
# The option lists of --help, the manual page and the bash completion are
# the same, every option the hand-written texts name is one the program
# has, and the XScreenSaver settings' numbers lie within its limits.
#   check_options.sh MOIRELIGHT MANPAGE COMPLETION [TEXT...]
# MANPAGE may be gzipped; TEXTs are files that name options (the manual page
# is one of them anyway).
# Exit status 77 (skipped) without bash-completion to ask.
set -euo pipefail
binary=$1 man_page=$2 completion=$3
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || { echo "skipped: no $helpers (bash-completion)"; exit 77; }
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

"$binary" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n' | sort >"$work/help"
[ -s "$work/help" ] || { echo "no options in $binary --help"; exit 1; }

# Roff without its comments, escapes undone: \- is a minus, \f. a font change.
zcat -f "$man_page" | sed -e '/^\.\\"/d' -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\&//g' >"$work/man"
# In OPTIONS, each .TP is followed by the option's names and its value.
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$work/man" |
  awk 'after_tp { gsub(/,/, " "); for (i = 1; i <= NF; i++) if ($i ~ /^-/) print $i }
       { after_tp = ($0 == ".TP") }' | sort >"$work/man-options"

# What the completion offers after a lone "-", asked of bash itself.
bash -c 'source "$1" && source "$2" &&
  COMP_WORDS=(moirelight -) COMP_CWORD=1 COMP_LINE="moirelight -" COMP_POINT=12 &&
  _moirelight && printf "%s\n" "${COMPREPLY[@]}"' _ "$helpers" "$completion" | sort >"$work/completion"

# After an option with a fixed set of values, the completion offers that set.
"$binary" --option-table | awk -F '\t' '$3 ~ /^one of / { print $1 "\t" substr($3, 8) }' |
  while IFS=$'\t' read -r name set; do
    want=$(printf '%s\n' ${set//,/} | sort)
    got=$(bash -c 'source "$1" && source "$2" &&
      COMP_WORDS=(moirelight "$3" "") COMP_CWORD=2 COMP_LINE="moirelight $3 " &&
      COMP_POINT=${#COMP_LINE} && _moirelight && printf "%s\n" "${COMPREPLY[@]}"' \
      _ "$helpers" "$completion" "$name" | sort)
    [ "$got" = "$want" ] ||
      { echo "FAILED: the completion offers '${got//$'\n'/ }' after $name, not '$set'"; exit 1; }
  done || fail=1

for list in man-options completion; do
  if ! diff -u --label "--help" --label "$list" "$work/help" "$work/$list"; then
    echo "FAILED: the $list option list differs from --help"
    fail=1
  fi
done

# Every long option a text names is one --help lists.
for text in "$work/man" "$@"; do
  zcat -f "$text" | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u |
    while read -r name; do
      grep -qxF -- "$name" "$work/help" ||
        { echo "FAILED: ${text##*/} names $name, which --help does not list"; exit 1; }
    done || fail=1
done
# A setting a screensaver daemon offers (an XScreenSaver <number>) stays
# within the limits the program's option table gives that option.
"$binary" --option-table >"$work/table"
for text in "$@"; do
  [[ "$text" == *.xml ]] || continue
  tr '\n' ' ' <"$text" | grep -oE '<number [^>]*>' | while read -r number; do
    attr() { sed -nE "s/.* $1=\"([^\"]*)\".*/\1/p" <<<"$number"; }
    option="$(attr arg | cut -d' ' -f1)" low="$(attr low)" high="$(attr high)"
    limits="$(awk -F '\t' -v o="$option" '$1 == o { print $3 }' "$work/table" |
      sed -nE 's/(.* )?([0-9.]+) to ([0-9.]+)$/\2 \3/p')"
    if [ -z "$limits" ]; then
      echo "FAILED: ${text##*/}: $option has no limits in the option table"
      exit 1
    fi
    awk -v l="$low" -v h="$high" -v lim="$limits" 'BEGIN {
      split(lim, m, " ")
      exit !(l + 0 >= m[1] + 0 && h + 0 <= m[2] + 0 && l + 0 <= h + 0)
    }' || {
      echo "FAILED: ${text##*/}: $option from $low to $high, the program takes $limits"
      exit 1
    }
  done || fail=1
done
# whatis shows the NAME line as lexgrog reads it, which drops what it
# cannot spell (a \(mu sign): the screen size must come through as --help
# gives it.
if command -v lexgrog >/dev/null; then
  size="$("$binary" --help | head -1 | grep -oE '[0-9]+x[0-9]+')"
  whatis_line="$(lexgrog "$man_page")"
  if [[ "$whatis_line" != *" $size "* ]]; then
    echo "FAILED: whatis would show $whatis_line, without the $size --help gives"
    fail=1
  fi
fi
[ $fail -eq 0 ] && echo "ok: --help, the manual page and the completion list the same $(wc -l <"$work/help") options"
exit $fail
