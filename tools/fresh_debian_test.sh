#!/bin/bash
# Runs the README's test command the way a new user's machine would: in a
# brand-new minimal Debian 12 that has only git and ca-certificates, with the
# repository cloned inside it. Everything else the build and the tests need
# must come from what pondlet.sh installs. Needs root and mmdebstrap.
#
# Usage: tools/fresh_debian_test.sh [DIR [SOURCE [BRANCH]]]
#   DIR     where the new system is made (default: a new directory in /tmp;
#           removed afterwards unless KEEP=1)
#   SOURCE  what to clone: a git URL, or a local repository (default: the one
#           holding this script; its BRANCH, or its checked-out commit, is
#           handed in as a bundle, since the chroot cannot see this disk)
# The Debian mirror is the first one the machine's own apt sources name for
# bookworm; MIRROR=URL overrides it. COMMAND=web-test runs that sub-command
# of pondlet.sh instead of test (the browser test alone, with its packages).
#
# A machine of this workplace trusts more certificate authorities than
# Debian's ca-certificates (the environment and npm's cafile name the file)
# and may use another npm registry or a proxy: the new system gets the same
# files and settings from this machine at run time, so that it is a fresh
# machine of the same place, not one that cannot reach the npm registry.
set -euo pipefail
# The whole script is one block, read before it runs: editing the file while
# a run goes on (it takes a while) cannot change what that run does.
{

script_dir=$(cd "$(dirname "$0")" && pwd)
dir=${1:-}
source=${2:-$(cd "$script_dir/.." && pwd)}
branch=${3:-}

[ "$(id -u)" -eq 0 ] || { echo "run as root (the new system is made and entered with chroot)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "mmdebstrap is not installed (apt-get install mmdebstrap)" >&2; exit 2; }

# The first bookworm mirror of the machine's apt sources, in either format.
find_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    # deb822 stanzas are separated by blank lines; a stanza counts when its
    # Suites line names bookworm itself (not only bookworm-security).
    awk 'BEGIN { RS = ""; FS = "\n" }
         { uri = ""; ok = 0
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^URIs:/) { split($i, a, /[ \t]+/); uri = a[2] }
             if ($i ~ /^Suites:/ && $i ~ /[ \t]bookworm([ \t]|$)/) ok = 1
           }
           if (ok && uri != "") { print uri; exit } }' "$f"
  done
}
mirror=${MIRROR:-$(find_mirror | head -n 1)}
[ -n "$mirror" ] || { echo "no bookworm mirror in this machine's apt sources; set MIRROR=URL" >&2; exit 2; }

if [ -z "$dir" ]; then
  dir=$(mktemp -d /tmp/fresh-debian.XXXXXX)
  rmdir "$dir"   # mmdebstrap wants to make it itself
fi
[ ! -e "$dir" ] || { echo "$dir exists already" >&2; exit 2; }

now() { date +%s; }
elapsed() { local s=$(( $(now) - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" || true
  done
  mounted=()
  if [ "${KEEP:-0}" != 1 ] && [ -d "$dir" ]; then
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then
      echo "something is still mounted under $dir: left in place" >&2
    else
      rm -rf --one-file-system "$dir"
    fi
  elif [ -d "$dir" ]; then
    echo "the new system is kept in $dir"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_all=$(now)
echo "== making a minimal Debian 12 in $dir from $mirror"
t=$(now)
mmdebstrap --variant=apt --include=git,ca-certificates bookworm "$dir" "deb $mirror bookworm main"
cp /etc/resolv.conf "$dir/etc/resolv.conf"
echo "== system made in $(elapsed "$t") ($(du -sh --one-file-system "$dir" | cut -f1))"

for m in proc sys dev; do
  mkdir -p "$dir/$m"
  case $m in
    proc) mount -t proc proc "$dir/proc" ;;
    sys)  mount --rbind /sys "$dir/sys"; mount --make-rslave "$dir/sys" ;;
    dev)  mount --rbind /dev "$dir/dev"; mount --make-rslave "$dir/dev" ;;
  esac
  mounted+=("$dir/$m")
done

# A local repository goes in as a bundle of the chosen branch (or of what is
# checked out); a URL is cloned from the network inside the new system.
clone_from=$source
if [ -d "$source" ]; then
  ref=${branch:-HEAD}
  git -C "$source" bundle create "$dir/root/pondlet.bundle" "$ref" 2>/dev/null
  clone_from=/root/pondlet.bundle
  echo "== handing in $(git -C "$source" rev-parse --short "$ref") ($(git -C "$source" log -1 --format=%s "$ref" | cut -c1-60))"
fi
clone_args=()
[ -n "$branch" ] && clone_args=(--branch "$branch")

# This machine's trust and npm's settings, handed in: each certificate file
# that a variable (or npm's cafile) names is copied into the new system once,
# and the same variable points there; the registry and any proxy are passed
# as they are. Nothing of them is printed.
handed_env=()
handed_files=()   # "source|target" of each file copied in
handed_names=()
hand_in_file() {  # hand_in_file VARIABLE FILE
  local var=$1 file=$2 pair target=
  [ -n "$file" ] && [ -f "$file" ] && [ -r "$file" ] || return 0
  for pair in ${handed_files[@]+"${handed_files[@]}"}; do
    [ "${pair%%|*}" = "$file" ] && target=${pair#*|}
  done
  if [ -z "$target" ]; then
    target=/etc/ssl/handed-in/ca-${#handed_files[@]}.pem
    install -D -m 644 "$file" "$dir$target"
    handed_files+=("$file|$target")
  fi
  handed_env+=("$var=$target")
  handed_names+=("$var")
}
for var in NODE_EXTRA_CA_CERTS SSL_CERT_FILE CURL_CA_BUNDLE GIT_SSL_CAINFO REQUESTS_CA_BUNDLE; do
  hand_in_file "$var" "${!var:-}"
done
if command -v npm >/dev/null; then
  # From / so that no project's .npmrc is read; an unset cafile reads "null".
  hand_in_file npm_config_cafile "$(cd / && npm config get cafile 2>/dev/null || true)"
  registry=$(cd / && npm config get registry 2>/dev/null || true)
  if [ -n "$registry" ]; then
    handed_env+=("npm_config_registry=$registry")
    handed_names+=(npm_config_registry)
  fi
fi
for var in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  if [ -n "${!var:-}" ]; then
    handed_env+=("$var=${!var}")
    handed_names+=("$var")
  fi
done
echo "== handed in from this machine: ${handed_names[*]:-nothing}"

in_chroot() {
  chroot "$dir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${handed_env[@]+"${handed_env[@]}"} "$@"
}

t=$(now)
in_chroot git -c advice.detachedHead=false clone -q "${clone_args[@]}" "$clone_from" /root/pondlet
echo "== cloned in $(elapsed "$t")"

command=${COMMAND:-test}
case "$command" in test | web-test) ;; *) echo "COMMAND is test or web-test" >&2; exit 2 ;; esac
echo "== running ./pondlet.sh $command"
t=$(now)
status=0
in_chroot /bin/bash -c "cd /root/pondlet && ./pondlet.sh $command" || status=$?
echo "== ./pondlet.sh $command ended with status $status after $(elapsed "$t")"
echo "== total $(elapsed "$start_all")"
exit "$status"
}
