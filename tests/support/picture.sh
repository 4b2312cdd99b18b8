# The picture check of the tests (tests/support/PictureCheck.h) for the shell
# tests, sourced by them; CTest names the program in LUMORA_PICTURE_CHECK.
#   shows_animation FILE   whether the picture in FILE shows the animation;
#                          if not, what is wrong is on standard output
: "${LUMORA_PICTURE_CHECK:?run the test through ctest, which names lumora-picture-check}"
shows_animation() { "$LUMORA_PICTURE_CHECK" "$1"; }
