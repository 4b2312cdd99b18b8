#pragma once

#include <QByteArray>
#include <QSize>

// Where the particle table keeps each star: two texels of four floats per
// particle, a row each, particle i in row i - firstParticle, and the main
// particle's row last. The first texel holds the position, intensity and
// saturation, the second the colour wheel (the main particle's: its centre,
// then its colour wheel). The tiles' list of stars keeps the same two texels
// an entry. The shaders read it by the defines shaderDefines gives them.
namespace ParticleTableLayout {

constexpr int texelsPerParticle = 2;
constexpr int floatsPerParticle = 4 * texelsPerParticle;
// The floats of a particle's first texel.
enum Float { X, Y, Intensity, Saturation };

// The rows of the particles, the main particle's row not counted: room for
// as many stars as may be chosen, of which the picture reads its own.
int particleRows();
QSize size();

// "#define TABLE_..." lines, prepended to the shaders that read the table.
QByteArray shaderDefines();

} // namespace ParticleTableLayout
