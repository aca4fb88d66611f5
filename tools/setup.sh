# Sourced by ./play and ./check from the project's root: installs what is missing and builds.

missing_packages() {
  local package command
  while read -r package command; do
    case $package in '' | '#'*) continue ;; esac
    if [ -n "$command" ] && command -v "$command" >/dev/null; then continue; fi
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || echo "$package"
  done <packages.txt
}

install_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system: make sure that the equivalents of packages.txt are installed."
    return
  fi
  local missing as_root=()
  mapfile -t missing < <(missing_packages)
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
  [ -f "$2/build.ninja" ] || cmake --preset "$1" >/dev/null
  ninja -C "$2" "${@:3}"
}

step() {
  printf '\n== %s\n' "$1"
}

# run_unit_tests FOLDER: one shard for each core; only a failed shard's output is shown.
run_unit_tests() {
  local shards shard pids=()
  shards=$(nproc)
  for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$1/bin/tests" >"$1/tests-$shard.log" 2>&1 &
    pids+=($!)
  done
  local failed_shards=0
  for shard in "${!pids[@]}"; do
    wait "${pids[$shard]}" && continue
    grep -vE '^\[ +(RUN|OK) +\]|^\[-+\]|^$' "$1/tests-$shard.log"
    failed_shards=$((failed_shards + 1))
  done
  local started passed
  started=$(cat "$1"/tests-*.log | grep -cE '^\[ RUN +\]' || true)
  passed=$(cat "$1"/tests-*.log | grep -cE '^\[ +OK \]' || true)
  echo "$passed passed, $((started - passed)) failed"
  [ "$failed_shards" -eq 0 ]
}
