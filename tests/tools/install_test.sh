#!/usr/bin/env bash
# Two checks started together on a new machine install what is missing one at a time: the second finds the
# packages there, where it had failed on the first's lock.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/state"
echo "a-package-of-ours" >"$work/packages.txt"
# A package system that holds a lock while it works, as apt does, and fails at once when it is held. It works
# until both checks have asked what is missing (three questions: the first asks again once it holds the check's
# own lock), so that the second comes while it works however slowly a busy machine starts it.
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
mkdir "$STATE/lock" 2>/dev/null || { echo "E: Could not get lock" >&2; exit 100; }
for ((tenth = 0; tenth < 600; tenth++)); do
  [ "$(cat "$STATE/questions" 2>/dev/null | wc -l)" -ge 3 ] && break
  sleep 0.1
done
[ "${*: -1}" = a-package-of-ours ] && touch "$STATE/installed" && echo "$*" >>"$STATE/installs"
rmdir "$STATE/lock"
FAKE
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$STATE/questions"
[ -e "$STATE/installed" ] && printf installed
exit 0
FAKE
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

export STATE=$work/state TMPDIR=$work PATH=$work/bin:$PATH
cd "$work"
install_packages >first.log 2>&1 &
first=$!
install_packages >second.log 2>&1 &
second=$!
failed=0
wait "$first" || failed=1
wait "$second" || failed=1
if [ "$failed" -eq 0 ] && [ "$(wc -l <"$STATE/installs")" -eq 1 ]; then
  echo "install: 1 passed, 0 failed"
else
  report_failure "two installs at once" "the first, the second and the installs made:" \
    "$(cat first.log second.log "$STATE/installs" 2>/dev/null)"
  echo "install: 0 passed, 1 failed"
  exit 1
fi
