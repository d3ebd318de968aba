#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need (with --fuzz, also those of the
# fuzz targets). Quick when all are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git python3
  libluajit-5.1-dev lua-cjson lua-socket lua-lpeg lua-check
  libssl-dev openssl libcurl4-openssl-dev libasio-dev nlohmann-json3-dev libzip-dev libstb-dev
  libfreetype-dev libharfbuzz-dev fonts-noto-cjk fonts-noto-color-emoji fonts-wqy-microhei fonts-dejavu-core libsndfile1-dev libvorbis-dev libsqlite3-dev libpcre2-dev libicu-dev
  libprotobuf-dev protobuf-compiler libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libsdl2-dev libopus-dev libopusenc-dev libopusfile-dev libjpeg62-turbo-dev libjpeg-turbo-progs zip unzip coreutils nginx-light
)
# The fuzz targets (scripts/fuzz.sh) need clang and its libFuzzer runtime; the build and CI do not.
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
