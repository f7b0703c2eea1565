#!/bin/sh
# Makes the manual page's option list and the bash completion from the
# program's own option table, so that neither can drift from --help.
#   option_pages.sh MOIRELIGHT MAN_TEMPLATE MAN_OUT COMPLETION_OUT
# The template's line "%OPTIONS%" becomes the list.
set -eu
binary=$1 template=$2 man_out=$3 completion_out=$4
table=$(mktemp)
trap 'rm -f "$table" "$man_out.part" "$completion_out.part"' EXIT
"$binary" --option-table >"$table"
[ -s "$table" ] || { echo "option_pages.sh: $binary gave no option table" >&2; exit 1; }

# Fields: names (comma-separated), value name, limits, default, description.
awk -F '\t' '
  function roff(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); return s }
  FNR == NR {
    n = split($1, names, ",")
    head = ""
    for (i = 1; i <= n; i++) head = head (i > 1 ? ", " : "") "\\fB" roff(names[i]) "\\fR"
    if ($2 != "") head = head " \\fI" roff($2) "\\fR"
    text = "\\&" roff($5) "."
    if ($3 != "" && $3 != $2) text = text " Value: " roff($3) "."
    if ($4 != "") text = text " Default: " roff($4) "."
    list = list ".TP\n" head "\n" text "\n"
    next
  }
  $0 == "%OPTIONS%" { printf "%s", list; next }
  { print }
' "$table" "$template" >"$man_out.part"

# Values: files and directories from the file system, a fixed set of words
# ("one of gif, webp") from their set, anything else typed.
awk -F '\t' '
  {
    n = split($1, names, ",")
    for (i = 1; i <= n; i++) {
      words = words (words == "" ? "" : " ") names[i]
      if ($2 == "") continue
      if ($2 == "FILE") files = files "|" names[i]
      else if ($2 == "DIR") dirs = dirs "|" names[i]
      else if ($3 ~ /^one of /) { set = substr($3, 8); gsub(/,/, "", set)
        choices = choices "    " names[i] ") COMPREPLY=($(compgen -W \x27" set "\x27 -- \"$cur\")); return ;;\n" }
      else typed = typed "|" names[i]
    }
  }
  END {
    print "# bash completion for moirelight, made from its option table at build time"
    print "_moirelight() {"
    print "  local cur prev words cword"
    print "  _init_completion || return"
    print "  case $prev in"
    if (files != "") print "    " substr(files, 2) ") _filedir; return ;;"
    if (dirs != "") print "    " substr(dirs, 2) ") _filedir -d; return ;;"
    printf "%s", choices
    if (typed != "") print "    " substr(typed, 2) ") return ;;"
    print "  esac"
    print "  COMPREPLY=($(compgen -W \x27" words "\x27 -- \"$cur\"))"
    print "} &&"
    print "  complete -F _moirelight moirelight"
  }
' "$table" >"$completion_out.part"

mv "$man_out.part" "$man_out"
mv "$completion_out.part" "$completion_out"
