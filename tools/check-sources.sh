#!/usr/bin/env bash
# Checks the sources without building: the include stack (tools/layers/check_includes.py), that
# every file in src/ is opened through the file layer (src/platform/resources/: no std::ifstream,
# std::ofstream, fopen, open(, SDL_RWFromFile or TTF_OpenFont anywhere else) and the committed
# .clang-format over every tracked C++ file; then clang-tidy (.clang-tidy) over
# the src/ files this branch changed against main, when a default build's compile database
# exists (tools/test.sh configures the default preset first). Exits non-zero on any finding.
#
#   bash tools/check-sources.sh            # the checks above (tools/test.sh runs this)
#   bash tools/check-sources.sh --tidy     # clang-tidy over every src/ file (minutes; CI=true)
#   bash tools/check-sources.sh --fix      # reformat the tracked C++ files in place
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
case "$mode" in ""|--tidy|--fix) ;; *) echo "usage: bash tools/check-sources.sh [--tidy|--fix]" >&2; exit 2;; esac

in_git=false
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true
if $in_git; then
    mapfile -d '' cxx < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp')
else
    mapfile -d '' cxx < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0)
fi
if [ "$mode" = --fix ]; then
    clang-format -i "${cxx[@]}"
    exit 0
fi

echo "== includes"
python3 tools/layers/check_includes.py

echo "== file access"
# Every file the game reads or writes goes through src/platform/resources/ (SafeFile), which
# refuses FIFOs, devices and folders, bounds reads and never writes through a link.
if $in_git; then
    mapfile -d '' sources < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' ':!:src/platform/resources/*')
else
    mapfile -d '' sources < <(find src -path src/platform/resources -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if [ ${#sources[@]} -gt 0 ] &&
    grep -nE 'std::(i|o)?fstream|\bfopen[[:space:]]*\(|\bopen[[:space:]]*\(|SDL_RWFromFile|TTF_OpenFont[[:space:]]*\(|IMG_Load[[:space:]]*\(|Mix_LoadWAV[[:space:]]*\(' \
        "${sources[@]}" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//'; then
    echo "check-sources: open files through SafeFile (src/platform/resources/SafeFile.h), not directly" >&2
    exit 1
fi

echo "== format"
if ! clang-format --dry-run -Werror "${cxx[@]}"; then
    echo "check-sources: run 'bash tools/check-sources.sh --fix' to apply .clang-format" >&2
    exit 1
fi

database=build/default/compile_commands.json
if [ ! -f "$database" ]; then
    echo "== tidy: skipped (no $database yet; configure the default preset first)"
    exit 0
fi
if [ "$mode" = --tidy ]; then
    mapfile -t files < <(find src -name '*.cpp' | sort)
else
    base="$($in_git && git merge-base HEAD main 2>/dev/null || true)"
    files=()
    if [ -n "$base" ]; then
        mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp')
    fi
fi
echo "== tidy (${#files[@]} files)"
[ ${#files[@]} -eq 0 ] && exit 0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/default --quiet 2>/dev/null
