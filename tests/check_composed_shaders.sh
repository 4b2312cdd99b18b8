#!/usr/bin/env bash
# Every shader each OpenGL renderer composes from the shader files (the
# table's pass, the tiles' far field and grid, each one's picture), as the
# program hands them to OpenGL, passes glslangValidator: Mesa writes each
# shader it compiles to MESA_SHADER_DUMP_PATH.
#   check_composed_shaders.sh LUMORA_FRAME    (run on an X display)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The fragment shaders each renderer builds: its picture, the table's pass,
# the tiles' far field.
declare -A fragments=([shader]=1 [table]=2 [tiles]=3)
checked=0
for renderer in shader table tiles; do
    dump="$work/$renderer"
    mkdir "$dump"
    MESA_SHADER_DUMP_PATH=$dump "$1" --renderer "$renderer" --time 2.5 --size 160x90 --out "$work/frame.png" \
        || fail "lumora-frame --renderer $renderer ended with status $?"
    shopt -s nullglob
    shaders=("$dump"/FS_*.glsl)
    [ ${#shaders[@]} -eq "${fragments[$renderer]}" ] \
        || fail "${#shaders[@]} fragment shaders compiled with the $renderer renderer, not ${fragments[$renderer]}"
    for shader in "${shaders[@]}"; do
        glslangValidator -d -S frag "$shader" || fail "glslangValidator rejects $renderer's shader $(head -n 1 "$shader")"
    done
    for shader in "$dump"/VS_*.glsl; do
        glslangValidator -d -S vert "$shader" || fail "glslangValidator rejects $renderer's vertex shader"
        checked=$((checked + 1))
    done
    checked=$((checked + ${#shaders[@]}))
done
echo "PASS: $checked composed shaders of shader, table and tiles pass glslangValidator"
