#!/usr/bin/env bash
# Builds the libraries the game links (SDL2 and its image, mixer and font libraries, freetype,
# box2d, nettle) for WebAssembly from Debian 12's source packages, once: the result is kept in
# a cache folder named after the library versions and this recipe, shared by every checkout
# on the machine, and a later run only points the build at it.
#
#   bash tools/web/libs.sh TOOLCHAIN_DIR
#
# writes TOOLCHAIN_DIR/emscripten.config (our own emscripten configuration, whose cache is the
# writable one in the library cache) and TOOLCHAIN_DIR/sysroot (a link to the libraries).
# The cache lives in $BUBBLEGROVE_WEB_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/bubblegrove/web.
# Jobs: $BUBBLEGROVE_WEB_JOBS, else nproc.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$(mkdir -p "$1" && cd "$1" && pwd)"
jobs="${BUBBLEGROVE_WEB_JOBS:-$(nproc)}"

# Source package, then the upstream version it must carry.
sources=(
    "libsdl2 2.26.5"
    "libsdl2-image 2.6.3"
    "libsdl2-mixer 2.6.2"
    "libsdl2-ttf 2.20.1"
    "freetype 2.12.1"
    "box2d 2.4.1"
    "nettle 3.8.1"
)
emscripten_root=/usr/share/emscripten
emcc_version="$(emcc --version 2>/dev/null | head -n1)"
key="$({ echo "$emcc_version"; printf '%s\n' "${sources[@]}"; cat "$0"; } | sha256sum | cut -c1-16)"
cache_root="${BUBBLEGROVE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bubblegrove/web}"
cache="$cache_root/libs-$key"

write_config() {
    cat >"$toolchain/emscripten.config" <<EOF
# Made by tools/web/libs.sh: Debian's emscripten with a writable cache of our own.
EMSCRIPTEN_ROOT = '$emscripten_root'
LLVM_ROOT = '/usr/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
CACHE = '$cache/emcache'
FROZEN_CACHE = False
LLVM_ADD_VERSION = '14'
CLANG_ADD_VERSION = '14'
EOF
    ln -sfn "$cache/emcache/sysroot" "$toolchain/sysroot"
}

if [ -f "$cache/done" ]; then
    write_config
    exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$cache/done" ]; then
    write_config
    exit 0
fi
echo "web: building the libraries for WebAssembly into $cache (once per machine)"
started=$SECONDS
rm -rf "$cache"
mkdir -p "$cache"
work="$cache/work"
mkdir -p "$work"

# emscripten's own prebuilt system libraries, without the threaded and sanitizer variants.
tar -C "$emscripten_root/cache" --exclude='*-mt*' --exclude='*asan*' --exclude='*lsan*' \
    --exclude='*ubsan*' --exclude='cache.lock' -cf - . | { mkdir -p "$cache/emcache" && tar -C "$cache/emcache" -xf -; }
write_config
export EM_CONFIG="$toolchain/emscripten.config"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
sysroot="$cache/emcache/sysroot"

# apt-get source through a private APT configuration: its sources list is the machine's own
# with the deb lines turned into deb-src lines, and its lists and downloads stay in $work.
apt="$work/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
: >"$apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
aptopts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoDropPrivs=true
    -o APT::Sandbox::User="$(id -un)")
apt-get "${aptopts[@]}" -qq update
mkdir -p "$work/src"
names=()
for entry in "${sources[@]}"; do names+=("${entry%% *}"); done
(cd "$work/src" && apt-get "${aptopts[@]}" -qq source --download-only "${names[@]}")
for entry in "${sources[@]}"; do
    name="${entry%% *}" version="${entry##* }"
    dsc="$(ls "$work/src/${name}_"*.dsc | head -n1)"
    case "$(basename "$dsc")" in
    "${name}_${version}"*) ;;
    *)
        echo "web: $name is $(basename "$dsc"), the recipe expects $version" >&2
        exit 1
        ;;
    esac
    dpkg-source --no-check -x "$dsc" "$work/$name" >/dev/null
done

cmake_lib() { # source folder, then CMake options
    local src="$1"
    shift
    emcmake cmake -S "$src" -B "$src/build-wasm" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" "$@" >"$src/build-wasm.log" 2>&1 ||
        { tail -n 40 "$src/build-wasm.log" >&2 && return 1; }
    cmake --build "$src/build-wasm" -j"$jobs" >>"$src/build-wasm.log" 2>&1 ||
        { tail -n 40 "$src/build-wasm.log" >&2 && return 1; }
    cmake --install "$src/build-wasm" >>"$src/build-wasm.log" 2>&1
}

echo "web: SDL2"
cmake_lib "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
echo "web: freetype"
cmake_lib "$work/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "web: SDL2_image (SVG)"
cmake_lib "$work/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_SVG=ON
echo "web: SDL2_mixer (WAV)"
cmake_lib "$work/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
echo "web: SDL2_ttf"
cmake_lib "$work/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
echo "web: box2d"
cmake_lib "$work/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
echo "web: nettle"
(
    cd "$work/nettle"
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$sysroot" --disable-assembly \
        --disable-public-key --disable-shared --disable-documentation --disable-openssl >configure-wasm.log 2>&1 ||
        { tail -n 40 configure-wasm.log >&2 && exit 1; }
    emmake make -j"$jobs" libnettle.a >make-wasm.log 2>&1 || { tail -n 40 make-wasm.log >&2 && exit 1; }
    # Its install rule would run autoheader: the library, its headers and its pkg-config file
    # go in by hand.
    mkdir -p "$sysroot/include/nettle" "$sysroot/lib/pkgconfig"
    cp libnettle.a "$sysroot/lib/"
    headers="$(make -s --no-print-directory -f Makefile -f - print-headers <<<$'print-headers:\n\t@echo $(INSTALL_HEADERS)')"
    for h in $headers; do cp "$h" "$sysroot/include/nettle/"; done
    sed -e "s|@prefix@|$sysroot|; s|@exec_prefix@|\${prefix}|; s|@libdir@|\${exec_prefix}/lib|" \
        -e "s|@includedir@|\${prefix}/include|; s|@PACKAGE_VERSION@|3.8.1|; s|@LIBS@||" nettle.pc.in \
        >"$sysroot/lib/pkgconfig/nettle.pc"
)
# SDL2_image, SDL2_mixer and SDL2_ttf install no pkg-config file for emscripten: the game's
# build finds them through these.
for lib in SDL2_image SDL2_mixer SDL2_ttf; do
    requires=sdl2 version=2.6.3
    [ "$lib" = SDL2_mixer ] && version=2.6.2
    [ "$lib" = SDL2_ttf ] && requires="sdl2 freetype2" version=2.20.1
    printf '%s\n' "prefix=$sysroot" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' "" \
        "Name: $lib" "Description: $lib for WebAssembly" "Version: $version" "Requires: $requires" \
        "Libs: -L\${libdir} -l$lib" 'Cflags: -I${includedir}/SDL2' >"$sysroot/lib/pkgconfig/$lib.pc"
done
# tweeny is header-only: the desktop's copy serves.
cp -r /usr/include/tweeny "$sysroot/include/"

rm -rf "$work"
echo "web: libraries built in $((SECONDS - started)) s"
touch "$cache/done"
