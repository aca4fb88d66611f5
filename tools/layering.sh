#!/usr/bin/env bash
# Checks who may include what; docs/architecture.md gives the layers and the reasons.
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
exit $status
