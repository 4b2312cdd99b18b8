#!/usr/bin/env bash
# The fragment shaders the particle table composes from the shader files (its
# table pass and the picture reading the table), as the program hands them to
# OpenGL, pass glslangValidator: Mesa writes each shader it compiles to
# MESA_SHADER_DUMP_PATH.
#   check_composed_shaders.sh LUMORA_FRAME    (run on an X display)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

MESA_SHADER_DUMP_PATH=$work "$1" --renderer table --time 2.5 --size 160x90 --out "$work/frame.png" \
    || fail "lumora-frame --renderer table ended with status $?"
shopt -s nullglob
shaders=("$work"/FS_*.glsl)
[ ${#shaders[@]} -eq 2 ] || fail "${#shaders[@]} fragment shaders compiled with the table renderer, not 2 (table pass and picture)"
grep -l '^#undef main' "${shaders[@]}" >/dev/null || fail "no table pass among the fragment shaders compiled"
for shader in "${shaders[@]}"; do
    glslangValidator -d -S frag "$shader" || fail "glslangValidator rejects the composed shader $(head -n 1 "$shader")"
done
echo "PASS: ${#shaders[@]} composed fragment shaders pass glslangValidator"
