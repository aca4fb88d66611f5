#!/usr/bin/env bash
# Checks who may include what; docs/architecture.md gives the reasons.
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
exit $status
