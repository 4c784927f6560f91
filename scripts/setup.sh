# Shared by ./run, ./check and .ci/run; `root` names the checkout. Prints to stderr only.

# Installs those of the named Debian packages that are missing, or says how to.
need_packages() {
    command -v dpkg-query >/dev/null || return 0 # Not Debian: CMake will name what it cannot find.
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)); then
        if ! sudo -n true 2>/dev/null; then
            echo "Some packages are missing. Install them with: sudo apt-get install ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo -n)
    fi
    echo "Installing ${missing[*]}" >&2
    # apt's progress is noise when all goes well; on failure it is the explanation.
    local log
    log=$(mktemp)
    "${as_root[@]}" apt-get update -qq >"$log" 2>&1 </dev/null || true # One stale source must not stop the rest.
    if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1 </dev/null; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

need_build_packages() {
    need_packages g++ clang-14 cmake ninja-build libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
}

# build PRESET [cmake --build arguments]: configures once, then builds what is out of date.
build() {
    local preset=$1
    shift
    (
        cd "$root" || exit
        [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" || exit
        cmake --build --preset "$preset" "$@"
    ) >&2 </dev/null
}
