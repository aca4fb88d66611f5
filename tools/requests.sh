#!/usr/bin/env bash
# Checks that the screens (src/app, src/meta, src/social) send each request as an online action
# (Online::Act), which ends in its answer or in a failure that the screen shows: a request sent directly is lost
# without a word when the game is offline. Only the messages of tools/awaiting_nothing.txt, which await
# nothing, go directly, each with the reason why.
#
# A send is found by what it sends, not by how its call is spelt: in the screens' objects as the build in BUILD
# (by default build) made them, each call to a request's own Send, whose symbol names the request's type, or to
# the Send of an encoded request, whose type the call no longer shows ("?"), at the line that the build's line
# table gives it. So a request kept in a variable, sent through a pointer or with a comment for its argument is
# found as any other. A call to a function of src/online that sends a request directly, itself or through another
# such function, is a direct send of that request too; Online::Act's own way sends the encoded request through
# the session's queue, and is no such function.
cd "$(dirname "$0")/.." || exit
build=${1:-build}
list=tools/awaiting_nothing.txt

# objects_of PATTERN...: the objects of the sources under src/ at those paths that are still there, since a
# source taken away leaves its object behind.
objects_of() {
  local paths=(-path "*/src/$1/*") folder object source
  shift
  for folder in "$@"; do paths+=(-o -path "*/src/$folder/*"); done
  find "$build/CMakeFiles" \( "${paths[@]}" \) -name '*.cpp.o' | sort | while read -r object; do
    source=src/${object#*/src/}
    [ ! -e "${source%.o}" ] || echo "$object"
  done
}
objects=$(objects_of app meta social)
if [ -z "$objects" ]; then
  echo "No screens' objects in $build: build the game first."
  exit 1
fi

# The functions of src/online that send a request directly, each as its name, a tab and the requests that it
# sends, itself or through the others: the calls between them are followed until no function gains a request.
# A request's own Send and Encode are the send itself.
online=$(objects_of online)
# shellcheck disable=SC2086
helpers=$([ -z "$online" ] || llvm-objdump-19 -d -r -C --no-show-raw-insn $online | awk '
  /^[0-9a-f]+ <.*>:$/ {
    inside = $0
    sub(/^[0-9a-f]+ </, "", inside)
    sub(/>:$/, "", inside)
    next
  }
  / R_X86_64_[A-Z0-9]+\t/ {
    if (inside ~ /::(Send\(bool\) const|Encode\(\) const)$/) next
    symbol = $0
    sub(/.*R_X86_64_[A-Z0-9]+\t/, "", symbol)
    sub(/[-+]0x[0-9a-f]+$/, "", symbol)
    if (match(symbol, /^korvane::[A-Za-z0-9_]+::Send\(bool\) const$/)) {
      name = substr(symbol, 10)
      sub(/::.*/, "", name)
      # The Send of an encoded request, whose type the call no longer shows.
      if (name == "CSMessage") name = "?"
      sends(inside, name)
    } else if (!((inside, symbol) in edge)) {
      edge[inside, symbol] = 1
      from[++edges] = inside
      to[edges] = symbol
    }
  }
  function sends(function_name, request) {
    if ((function_name, request) in sent) return 0
    sent[function_name, request] = 1
    names[function_name] = names[function_name] " " request
    return 1
  }
  END {
    do {
      grown = 0
      for (e = 1; e <= edges; e++) {
        if (!(to[e] in names)) continue
        n = split(names[to[e]], list, " ")
        for (i = 1; i <= n; i++) grown += sends(from[e], list[i])
      }
    } while (grown)
    for (f in names) print f "\t" substr(names[f], 2)
  }
')


# Each direct send, as "file:line: name" ("file:line: helper sends name" through a function of src/online), then
# a tab and its statement: the source from the end of the statement or the start of the block before, a few
# lines up at most, to the end of the call's line. A request's own Send calls the encoded one, and is no send.
# shellcheck disable=SC2086
sending=$(llvm-nm-19 -C -A $objects | grep -E '::Send\(bool\) const|NetManager::Send|protocol::Send' | cut -d: -f1 | sort -u)
if [ -n "$helpers" ]; then
  # shellcheck disable=SC2086
  sending=$( (echo "$sending"; llvm-nm-19 -C -A $objects | grep -F -f <(cut -f1 <<<"$helpers") | cut -d: -f1) | sort -u)
fi
sends=$(
  xargs -r llvm-objdump-19 -d -l -r -C --no-show-raw-insn <<<"$sending" | awk '
    NR == FNR {
      split($0, part, "\t")
      helper[part[1]] = part[2]
      next
    }
    /^[0-9a-f]+ <.*>:$/ { inside = $0; next }
    /^; [^ ]+:[0-9]+$/ { at = $2; next }
    / R_X86_64_[A-Z0-9]+\t/ {
      if (inside ~ /::(Send\(bool\) const|Encode\(\) const)>:$/) next
      symbol = $0
      sub(/.*R_X86_64_[A-Z0-9]+\t/, "", symbol)
      where = at
      sub(/^(.*\/)?src\//, "src/", where)
      if (match(symbol, /^korvane::[A-Za-z0-9_]+::Send\(bool\) const/)) {
        name = substr(symbol, 10, RLENGTH - 9)
        sub(/::.*/, "", name)
      } else if (symbol ~ /^korvane::(CSMessage::Send\(bool\) const|NetManager::Send\(korvane::CSMessage const&|protocol::Send\()/) {
        name = "?"
      } else {
        sub(/[-+]0x[0-9a-f]+$/, "", symbol)
        if (!(symbol in helper)) next
        # The function by its name alone, without its namespace and parameters.
        short = symbol
        sub(/\(.*/, "", short)
        sub(/^korvane::/, "", short)
        n = split(helper[symbol], requests, " ")
        for (i = 1; i <= n; i++) print where "\t" short " sends " requests[i]
        next
      }
      print where "\t" name
    }
  ' <(echo "$helpers") - | sort -u | sort -t: -k1,1 -k2,2n -s | awk -F'\t' '
    {
      split($1, part, ":")
      file = part[1]; line = part[2] + 0
      if (!(file in read)) {
        read[file] = 1
        count = 0
        while ((getline text < file) > 0) source[file, ++count] = text
        close(file)
      }
      statement = ""
      for (at = line; at > 0 && at > line - 8; at--) {
        text = source[file, at]
        sub(/\/\/.*/, "", text)
        if (at < line && (text ~ /;[ \t]*$/ || text ~ /^[ \t]*\}[ \t]*$/ || text ~ /(\)|else|do|try)[ \t]*\{[ \t]*$/)) break
        statement = text " " statement
      }
      gsub(/[ \t]+/, " ", statement)
      print file ":" line ": " $2 "\t" statement
    }
  '
)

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
  $1 == "" { next }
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
  printf '%s\n%s\n' "These screens send a request directly, or call a function of src/online that does, which is lost without a word offline: send it as an Online::Act (online/session/online_action.h), or, if it awaits nothing, list it in $list with the reason (\"?\": an encoded request, whose type the check cannot see: send the request itself):" "$direct"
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
