#!/usr/bin/env bash
# Checks that the screens (src/app, src/meta, src/social) send each request as an online action
# (Online::Act), which ends in its answer or in a failure that the screen shows: a request sent directly is lost
# without a word when the game is offline. Only the messages of tools/awaiting_nothing.txt, which await
# nothing, go directly, each with the reason why.
cd "$(dirname "$0")/.." || exit
list=tools/awaiting_nothing.txt

# Each direct send, as "file:line: name", then a tab and its statement; the name being the last request made in its statement (which may
# begin a few lines up): `CSName{`, `CSName(` or `CSName::Make(`, not a constant `CSName::KIND`. "?" where none
# is, as for a request kept in a variable.
sends=$(find src/app src/meta src/social -name '*.cpp' -o -name '*.h' | sort | xargs awk '
  FNR == 1 { kept = "" }
  {
    line = $0
    sub(/\/\/.*/, "", line)
    rest = line
    before = kept
    while (match(rest, /\.Send\((true|false)?\)/)) {
      statement = before substr(rest, 1, RSTART - 1)
      sub(/.*;/, "", statement)
      whole = statement
      name = "?"
      while (match(statement, /CS[A-Z][A-Za-z0-9]*[ \t]*(\{|\(|::[A-Z][a-z])/)) {
        name = substr(statement, RSTART, RLENGTH)
        sub(/[ \t{(:].*/, "", name)
        statement = substr(statement, RSTART + RLENGTH)
      }
      gsub(/[ \t]+/, " ", whole)
      print FILENAME ":" FNR ": " name "\t" whole
      before = ""
      rest = substr(rest, RSTART + RLENGTH)
      rest = substr(rest, index(rest, ";") + 1)
    }
    kept = kept " " line
    sub(/.*;/, "", kept)
  }')

status=0
# The list: a name and its reason on each line; "#" begins a comment.
listed=$(grep -vE '^\s*(#|$)' "$list")
reasonless=$(awk 'NF == 1' <<<"$listed")
if [ -n "$reasonless" ]; then
  printf '%s\n%s\n' "These lines of $list give no reason why the message awaits nothing:" "$reasonless"
  status=1
fi
names=$(awk '{ print $1 }' <<<"$listed")

# A row NAME/WORD allows only the sends of NAME whose statement holds WORD, as a decline among answers.
direct=$(awk -F'\t' -v names="$names" '
  BEGIN {
    n = split(names, list, "\n")
    for (i = 1; i <= n; i++) {
      split(list[i], part, "/")
      if (part[2] == "") allowed[part[1]] = 1
      else when[part[1]] = when[part[1]] SUBSEP part[2]
    }
  }
  {
    k = split($1, w, " "); name = w[k]
    if (name in allowed) next
    if (name in when) {
      m = split(when[name], words, SUBSEP)
      for (i = 2; i <= m; i++) if (index($2, words[i])) next
    }
    print $1
  }
' <<<"$sends")
if [ -n "$direct" ]; then
  printf '%s\n%s\n' "These screens send a request directly, which is lost without a word offline: send it as an Online::Act (online/session/online_action.h), or, if it awaits nothing, list it in $list with the reason (\"?\": name the request at its send):" "$direct"
  status=1
fi

stale=$(awk -v sent="$(cut -f1 <<<"$sends")" '
  BEGIN { n = split(sent, lines, "\n"); for (i = 1; i <= n; i++) { k = split(lines[i], w, " "); used[w[k]] = 1 } }
  { split($1, part, "/") }
  !(part[1] in used) { print $1 }
' <<<"$listed")
if [ -n "$stale" ]; then
  printf '%s\n%s\n' "No screen sends these directly any more: take them off $list:" "$stale"
  status=1
fi
exit $status
