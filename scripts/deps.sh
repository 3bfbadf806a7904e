# Sourced by the scripts: installs what the build needs and configures and builds one preset.
# Build output goes to standard error so that a command's own output stays clean.

kv_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

kv_packages=(locales cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libfmt-dev
             libarchive-dev nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
             clang clang-format clang-tidy libclang-rt-14-dev xvfb xauth)

kv_install_packages() {
    local missing=()
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "This is no Debian system; install these packages or their equivalents: ${kv_packages[*]}" >&2
        return 0
    fi
    local p
    for p in "${kv_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2 &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >&2
}

# The tests read numbers under a decimal-comma locale; make one when the system has none.
kv_install_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    command -v localedef >/dev/null 2>&1 || return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Generating the de_DE.UTF-8 locale for the tests" >&2
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 >&2 || true
}

kv_build() {
    local preset=$1
    kv_install_packages || return 1
    (cd "$kv_root" &&
        { [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >&2; } &&
        cmake --build --preset "$preset" >&2)
}
