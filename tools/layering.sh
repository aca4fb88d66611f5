#!/usr/bin/env bash
# Checks who may include what; docs/architecture.md gives the layers and the reasons.
[ $# -eq 0 ] || { echo "Usage: tools/layering.sh (it takes no options)" >&2; exit 2; }
cd "$(dirname "$0")/.." || exit
status=0

refuse() { # a rule, then the grep arguments that find its breaches
  local found
  found=$(grep -rnsE "${@:2}")
  [ -z "$found" ] || { printf '%s\n%s\n' "$1" "$found"; status=1; }
}

third_party='#include <(SDL|box2d|nlohmann|yaml|boost|sqlite3|curl|openssl|spdlog|CLI/|fmt/[^c]|fmt/c[^o])'
refuse "The engine and the services must not know the game:" \
  '#include "(core|kit|game|app|meta|online|social)/' src/engine src/services
refuse "The engine must not know the services:" '#include "services/' src/engine
refuse "Third-party headers belong in the engine's .cpp files:" --include='*.h' "$third_party" src/engine src/services
refuse "The game includes no third-party header but glm and fmt/core.h:" \
  "$third_party" src/core src/kit src/game src/app src/meta src/online src/social

# The game's layers, lowest first; a folder includes only from its own layer and those below.
layers='core online | kit game | app meta social'
crossings=$(grep -rnoE '^#include "(core|online|kit|game|app|meta|social)/[^"]*"' \
  src/core src/online src/kit src/game src/app src/meta src/social |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, names, " ")
      for (i = 1; i <= n; i++) { if (names[i] == "|") rank++; else layer[names[i]] = rank }
    }
    {
      split($1, path, "/"); from = path[2]
      header = $0; sub(/^[^"]*"/, "", header); sub(/"$/, "", header)
      split(header, target, "/")
      if (layer[target[1]] > layer[from]) print $1 " " header
    }
  ')
if [ -n "$crossings" ]; then
  printf '%s\n%s\n' "These include a higher layer (docs/architecture.md): send a message, go through a registry, or move the shared part down:" "$crossings"
  status=1
fi
# Above the engine, only the headers listed in src/engine/public_headers.txt are included.
private=$(grep -rnoE '^#include "engine/[^"]*"' src --exclude-dir=engine | awk '
  NR == FNR { if ($0 !~ /^#/ && $0 != "") public[$0] = 1; next }
  { header = $0; sub(/^[^"]*"/, "", header); sub(/"$/, "", header); if (!(header in public)) print }
' src/engine/public_headers.txt -)
if [ -n "$private" ]; then
  printf '%s\n%s\n' "These include an engine header that is not public (src/engine/public_headers.txt): use a public one, or list it there if the game truly needs it:" "$private"
  status=1
fi

# Inside a layer, the folders (two levels deep: game/bosses, game/level) must not include one another in a circle,
# or none of them can be understood, tested or moved without the others. The layers whose knots are broken are
# checked; a layer joins this list once its own are broken.
untangled='engine | services | core online | kit game | app meta social'
knots=$(grep -rnoE '^#include "[a-z_]+/[^"]*"' src | awk -v untangled="$untangled" '
  function folder(path, skip,   part, depth) { # the folder of a path, at most two levels deep
    depth = split(path, part, "/") - 1 - skip
    return depth >= 2 ? part[skip + 1] "/" part[skip + 2] : part[skip + 1]
  }
  BEGIN {
    n = split(untangled, names, " ")
    for (i = 1; i <= n; i++) { if (names[i] == "|") rank++; else layer[names[i]] = rank }
  }
  {
    split($0, field, ":"); file = field[1]; line = field[2]
    header = $0; sub(/^[^"]*"/, "", header); sub(/"$/, "", header)
    split(file, a, "/"); split(header, b, "/")
    if (!(a[2] in layer) || !(b[1] in layer) || layer[a[2]] != layer[b[1]]) next
    from = folder(file, 1); to = folder(header, 0)
    if (from == to) next
    if (!((from, to) in example)) { example[from, to] = file ":" line " includes " header; edge[from, to] = 1 }
    count[from, to]++
    if (!(from in node)) node[from] = ++nodes
    if (!(to in node)) node[to] = ++nodes
  }
  END {
    for (v in node) sorted[node[v]] = v
    for (i = 2; i <= nodes; i++) # by name, so that the report reads the same on every machine
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
    for (v in node) reach[v, v] = 1
    for (k in edge) { split(k, e, SUBSEP); reach[e[1], e[2]] = 1 }
    for (m in node) for (v in node) if ((v, m) in reach) for (w in node) if ((m, w) in reach) reach[v, w] = 1
    for (i = 1; i <= nodes; i++) {
      v = sorted[i]; knot = ""
      for (j = 1; j <= nodes; j++) { w = sorted[j]; if ((v, w) in reach && (w, v) in reach) knot = knot " " w }
      if (knot == " " v || knot in printed) continue
      printed[knot] = 1
      print "  a knot of" knot ":"
      size = split(knot, member, " ")
      for (p = 1; p <= size; p++) for (q = 1; q <= size; q++)
        if ((member[p], member[q]) in edge)
          print "    " member[p] " -> " member[q] " (" count[member[p], member[q]] "): " example[member[p], member[q]]
    }
  }
')
if [ -n "$knots" ]; then
  printf '%s\n%s\n' "These folders of one layer include one another in a circle: cut one direction (move the shared part down, send a message, or go through a registry):" "$knots"
  status=1
fi
# The online state is written by the answers that bring it: only the handlers of online/protocol and
# online/session take Online::Edit(). The few other places that own a write say why.
#   online/state           makes the objects
#   online/cache_pvp.cpp   CachePvp's setters, which the login's and the profile's handlers call
#   online/word_filter.cpp reads the content's word list into the configuration, once a run
#   online/coop/connect_manager.cpp   the 2v2 link reads the player's code from the login once, and keeps
#                          what the devices have told one another of the match's enemies, which no answer brings
#   online/vip_bonus_value.cpp   works the VIP bonuses out from the tables whenever the stored points or the
#                          level that they give change, which no answer alone tells
#   social/profiles/popup_show_profile.cpp   counts a friend request or a follow only where the profile that
#                          shows the counters sent it, which the answer does not tell
refuse "Only the answer handlers write the online state (Online::Edit); a screen hands a choice on in Online::Picks:" \
  'Online::Edit\(' src --exclude-dir=protocol --exclude-dir=session --exclude-dir=state \
  --exclude='cache_pvp*.cpp' --exclude=word_filter.cpp --exclude=connect_manager.cpp --exclude=vip_bonus_value.cpp \
  --exclude=popup_show_profile.cpp
exit $status
