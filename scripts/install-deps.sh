#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the fuzz targets need.
# Idempotent: packages already present are left alone, and the package lists are refreshed
# at most once, only when something is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev libfuzzer-14-dev
  cmake ninja-build pkg-config
  libmozjs-102-dev zlib1g-dev libsqlite3-dev libssl-dev libpng-dev
  nlohmann-json3-dev libcurl4-openssl-dev libboost-dev libcpp-httplib-dev libglm-dev uuid-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
