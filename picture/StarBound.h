#pragma once

#include "picture/ParticleModel.h"

// Upper bounds of a star's light (ParticleModel::starIntensity) over a
// rectangle, from the least distance each of its five terms can have there.
namespace StarBound {

// A rectangle in the picture's coordinates (units of the surface width).
struct Area
{
    float left;
    float bottom;
    float right;
    float top;
};

float maxIntensity(const Area &area, ModelVec2 centre, float diag, const ModelConstants &constants);

// How far from its centre a star's light can reach the given intensity.
float reach(float intensity, float diag, const ModelConstants &constants);

} // namespace StarBound
