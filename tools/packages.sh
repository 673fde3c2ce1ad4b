# shellcheck shell=bash
# Sourced by the scripts of tools/, .ci/ and packaging/: the one way they get
# the Debian packages they need.

# varnex_need_packages WHO PACKAGE...
# Installs those of the packages that are not installed yet, and nothing
# else: quick when all are there, since only dpkg is asked then. WHO names
# the calling script in what it prints. Uses sudo unless run as root.
varnex_need_packages() {
  local who=$1 p status
  shift
  local missing=()
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ $status == *" ok installed" ]] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "$who: installing ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  # sudo clears the environment, so the setting goes in through env. Another
  # apt-get may hold the lock (a second script, the system's own updates):
  # it is waited for rather than failed on.
  local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
