#include "picture/StarBound.h"

#include <algorithm>
#include <cmath>

namespace {

// The least magnitude of the numbers from low to high.
float nearestToZero(float low, float high)
{
    if (low > 0.f)
        return low;
    if (high < 0.f)
        return -high;
    return 0.f;
}

float stretched(float along, float across, ModelVec2 stretch)
{
    return std::hypot(stretch.x * along, stretch.y * across);
}

// Float rounding, and another processor's, must not put a lit pixel out.
const float safety = 1.001f;

} // namespace

float StarBound::maxIntensity(const Area &area, ModelVec2 centre, float diag, const ModelConstants &k)
{
    const float dx0 = area.left - centre.x;
    const float dx1 = area.right - centre.x;
    const float dy0 = area.bottom - centre.y;
    const float dy1 = area.top - centre.y;
    const float x = nearestToZero(dx0, dx1);
    const float y = nearestToZero(dy0, dy1);
    const float q1 = diag * nearestToZero(dx0 + dy0, dx1 + dy1);
    const float q2 = diag * nearestToZero(dx0 - dy1, dx1 - dy0);
    const float intensity = 1.f / (k.distFactor * std::hypot(x, y) + 0.015f)
        + k.starHvWeight / (k.distFactor * stretched(y, x, k.starHvStretch) + 0.01f)
        + k.starHvWeight / (k.distFactor * stretched(x, y, k.starHvStretch) + 0.01f)
        + k.starDiagWeight / (k.distFactor * stretched(q1, q2, k.starDiagStretch) + 0.01f)
        + k.starDiagWeight / (k.distFactor * stretched(q2, q1, k.starDiagStretch) + 0.01f);
    return intensity * safety;
}

// Each term is at most its weight over the distance factor times the least
// stretch of its axes times the distance.
float StarBound::reach(float intensity, float diag, const ModelConstants &k)
{
    const float hv = std::min(k.starHvStretch.x, k.starHvStretch.y);
    const float diagonal = std::min(k.starDiagStretch.x, k.starDiagStretch.y) * diag * std::sqrt(2.f);
    const float weights = 1.f + 2.f * k.starHvWeight / hv + 2.f * k.starDiagWeight / diagonal;
    return safety * weights / (k.distFactor * intensity);
}
