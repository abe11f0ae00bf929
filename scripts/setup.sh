#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Safe to run again: only what is missing is installed.
set -euo pipefail

packages=(
  cmake g++ make ninja-build lld pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libqt6sql6-sqlite libqt6sql6-odbc libqt6printsupport6
  libsqlite3-dev
  unixodbc unixodbc-dev tdsodbc libsqliteodbc
  libargon2-dev
  poppler-utils unrtf
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)

# One query for every package: every start of the program (scripts/run.sh) waits on it.
declare -A installed=()
while read -r name want ok state; do
  if [ "$want $ok $state" = "install ok installed" ]; then installed["$name"]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then missing+=("$p"); fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
