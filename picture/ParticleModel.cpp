/*
 * Computes the picture's light pixel by pixel. The constructor fixes the animation time, then
 * works out the main particle's centre and colour wheel and a table of the stars' states; the
 * drawing methods only read these, which lets frame() draw bands of rows on several threads at
 * once. A pixel is the background plus the stars' light plus the main particle's, and the sum
 * stays in unclamped floats until drawRows() turns it into bytes.
 */
#include "picture/ParticleModel.h"

#include "picture/ParallelBands.h"

#include <algorithm>
#include <cmath>

namespace {

const float twopi = 6.28319f;

float mix(float a, float b, float r)
{
    return a * (1.f - r) + b * r;
}

float fract(float x)
{
    return x - std::floor(x);
}

float clamp01(float x)
{
    return std::min(std::max(x, 0.f), 1.f);
}

float smoothstep(float edge0, float edge1, float x)
{
    const float c = clamp01((x - edge0) / (edge1 - edge0));
    return c * c * (3.f - 2.f * c);
}

float length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// The colour wheel's cosines depend on the hue alone.
ParticleModel::Colour hueWheel(float hue)
{
    // Hue counts in turns, and the channels lie a third of a turn apart: hue 0 gives cosines of
    // about 1, -0.5 and -0.5, which is red.
    return {std::cos(twopi * hue), std::cos(twopi * (hue + 2.f / 3.f)), std::cos(twopi * (hue + 1.f / 3.f))};
}

ParticleModel::Colour wheelColour(const ParticleModel::Colour &wheel, float saturation, float value)
{
    const float s = clamp01(saturation);
    const float v = clamp01(value);
    // A cosine of 1 gives the full value, lower ones take away in proportion to the saturation: at
    // s = 1 a cosine of -0.5 leaves 0.055 v, and -1 gives -0.26 v. Such negative channels stay in
    // the sum and darken the other lights.
    auto channel = [&](float cosine) { return v * (0.63f * s * (cosine - 1.f) + 1.f); };
    return {channel(wheel.r), channel(wheel.g), channel(wheel.b)};
}

ParticleModel::Colour operator+(ParticleModel::Colour a, ParticleModel::Colour b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

} // namespace

// The main particle's initialisers read m_time, so it has to stay declared before them. particle()
// reads m_time and m_constants, so the table is filled in the body, when both are set.
ParticleModel::ParticleModel(float time, const Constants &constants)
    : m_time(constants.timeFactor * time)
    , m_constants(constants)
    , m_mainCentre(mainParticleCentre(m_time, constants))
    , m_mainWheel(mainParticleWheel(m_time, constants))
{
    for (int i = constants.firstParticle; i < constants.particleEnd; ++i)
        m_particles.append(particle(i));
}

// A hash, not a generator: the same argument gives the same draw, so a star keeps its properties
// from frame to frame without stored state.
float ParticleModel::random(float x)
{
    return fract(std::sin(x * 12.989f) * 43758.545f);
}

float ParticleModel::harms(const Harmonics &h, float time)
{
    float sum = 0.f;
    for (int k = 0; k < 3; ++k)
        sum += h.amp[k] * std::cos(time * h.freq[k] * twopi + h.phase[k] * (1.f / 360.f) * twopi);
    // Centres the sum on 0.5. The amplitudes of pathX add up to 1.22, so its result stays between
    // -0.11 and 1.11.
    return 0.5f * (1.f + sum);
}

ParticleModel::Vec2 ParticleModel::mainParticleCentre(float time, const Constants &k)
{
    return {k.genScale.x * (harms(k.pathX, time) + k.middlepoint.x), k.genScale.y * (harms(k.pathY, time) + k.middlepoint.y)};
}

ParticleModel::Colour ParticleModel::mainParticleWheel(float time, const Constants &k)
{
    return hueWheel(k.hueTimeFactor * time + k.mainHue + k.hueShift);
}

// Adds a round glow and four rays: dh and dv stretch the distance along the axes, d1 and d2 along
// the diagonals. The small addends keep the centre finite, at about 155 with the default
// constants. StarBound bounds these same five terms, so a change here needs one there.
float ParticleModel::starIntensity(Vec2 uv, Vec2 centre, float diag, const Constants &k)
{
    const float dx = uv.x - centre.x;
    const float dy = uv.y - centre.y;
    const float d = length(dx, dy);
    const float dv = length(k.starHvStretch.x * dx, k.starHvStretch.y * dy);
    const float dh = length(k.starHvStretch.y * dx, k.starHvStretch.x * dy);
    const float q1 = diag * (dx + dy);
    const float q2 = diag * (dx - dy);
    const float d1 = length(k.starDiagStretch.x * q1, k.starDiagStretch.y * q2);
    const float d2 = length(k.starDiagStretch.y * q1, k.starDiagStretch.x * q2);
    return 1.f / (k.distFactor * d + 0.015f)
        + k.starHvWeight / (k.distFactor * dh + 0.01f) + k.starHvWeight / (k.distFactor * dv + 0.01f)
        + k.starDiagWeight / (k.distFactor * d1 + 0.01f) + k.starDiagWeight / (k.distFactor * d2 + 0.01f);
}

ParticleModel::Colour ParticleModel::background(Vec2 uv)
{
    // Green turns negative above y = 0.6 and is left so, to be clamped only after the particles'
    // light is added.
    return {0.f, (0.6f - uv.y) / 6.f, (1.f - uv.y) / 5.f};
}

ParticleModel::Particle ParticleModel::particle(int i) const
{
    const Constants &k = m_constants;
    const float t = m_time;
    const float start = k.startTime * random(float(2 * i));
    const float life = mix(k.lifeTimeMin, k.lifeTimeMax, random(float(2 * i - 35))) * k.lifeTimeFactor;
    // A star lives again and again: run numbers the life and local is the time within it. With
    // start 1, life 2 and t 6, run is 2 and local 1. Because of floor, local is not negative
    // before the first start either, where run is -1.
    const float local = (t - start) - life * std::floor((t - start) / life);
    const float run = std::floor((t - start) / life);

    const float slowDown = mix(k.timefactMin, k.timefactMax, random(float(2 * i + 94) + run * 1.5f));
    // At birth this equals t, so the star starts at the main particle's place; from then on it
    // follows the path slowDown times slower. Born at 5 with a slowDown of 10, it has reached 5.1
    // on the path at t = 6.
    const float pathTime = (run * life + start) * (1.f - 1.f / slowDown) + t / slowDown;
    const float driftX = k.maxMove * (random(float(3 * i - 23) + run * 4.f) - 0.5f);
    const float driftY = k.maxMove * (random(float(7 * i + 632) - run * 2.5f) - 0.5f);
    // Equals local except for single-precision rounding; using local directly can change the last
    // bits of the centre.
    const float age = (local + start) - start;
    const float fall = k.gravitation * (local * local) / k.gravityDivisor;

    Particle p;
    p.centre = {(harms(k.pathX, pathTime) + k.middlepoint.x + driftX * age) * k.genScale.x,
                (harms(k.pathY, pathTime) + k.middlepoint.y + driftY * age + fall) * k.genScale.y};
    const float initialIntensity = mix(k.intensityFactorMin, k.intensityFactorMax, random(run * 4.f + float(i - 55)));
    // The fade reaches 0 at the end of a life and the growth starts from 0, so the star is dark
    // when it jumps to its next birthplace.
    const float fade = 1.f - local / life;
    const float growth = smoothstep(0.f, k.growTimeFactor * life, local);
    const float sparkFrequency = clamp01(k.sparkTimeFrequencyFactor * local) * k.sparkMinFrequency
        + random(float(5 * i + 72) - run * 1.8f) * (k.sparkMaxFrequency - k.sparkMinFrequency);
    // With the default constants the swing is at most 0.44 around 1, so the sparkle never makes
    // the intensity negative.
    const float sparkle = mix(k.sparkMinIntensity, k.sparkMaxIntensity, random(float(7 * i - 621) - run * 12.f)) * 0.5f
            * std::sin(sparkFrequency * twopi * t)
        + 1.f;
    p.saturation = mix(k.minSaturation, k.maxSaturation, random(float(6 * i + 44) + run * 3.3f)) * k.saturationFactor;
    p.wheel = hueWheel(mix(k.minHue, k.maxHue, random(float(i + 124) + run * 1.5f)) + k.hueTimeFactor * t + k.hueShift);
    p.intensity = initialIntensity * fade * growth * sparkle;
    return p;
}

float ParticleModel::particleValue(const Particle &p, Vec2 uv) const
{
    const Constants &k = m_constants;
    // StarTiles solves this formula for the star intensity to find the tiles a star lights; the
    // two must change together.
    return p.intensity * (std::pow(starIntensity(uv, p.centre, k.particleDiagonal, k), k.power) / k.intensityDivisor);
}

ParticleModel::Colour ParticleModel::particleColour(const Particle &p, float value)
{
    // The brighter the spot, the paler: a saturation of 0.3 gives full colour up to a value of
    // 0.3, but only 0.1 at 3. The lower limit avoids dividing by zero.
    return wheelColour(p.wheel, p.saturation / std::max(value, 1e-6f), value);
}

ParticleModel::Colour ParticleModel::fullySaturated(const Particle &p, float value)
{
    return wheelColour(p.wheel, 1.f, value);
}

ParticleModel::Colour ParticleModel::particlesLight(Vec2 uv) const
{
    Colour light = {0.f, 0.f, 0.f};
    for (const Particle &p : m_particles)
        light = light + particleColour(p, particleValue(p, uv));
    return light;
}

ParticleModel::Colour ParticleModel::mainParticleLight(Vec2 uv) const
{
    const Constants &k = m_constants;
    const float star = starIntensity(uv, m_mainCentre, k.mainDiagonal, k);
    // StarTiles marks the main particle's tiles by the same threshold, so both have to agree.
    if (!(k.intensityFactorMax * star > k.mainThreshold))
        return {0.f, 0.f, 0.f};
    const float intensity = k.intensityFactorMax * (std::pow(star, k.power) / k.intensityDivisor) * k.mainIntensity;
    return wheelColour(m_mainWheel, 0.75f / std::pow(intensity, 2.5f) + k.mainSaturation, intensity);
}

ParticleModel::Colour ParticleModel::pixel(Vec2 fragCoord, const PicturePart &part) const
{
    const PicturePart::Point uv = part.coordinates(fragCoord.x, fragCoord.y);
    return background({uv.x, uv.y}) + particlesLight({uv.x, uv.y}) + mainParticleLight({uv.x, uv.y});
}

QImage ParticleModel::frame(const PicturePart &part, int threads) const
{
    QImage image(part.pixels, QImage::Format_RGB32);
    // Taken once before the threads start, because bits() may detach the image; the bands then
    // write to separate rows and need no lock.
    uchar *const bits = image.bits();
    ParallelBands::run(part.pixels.height(), threads,
                       [&](int first, int end) { drawRows(bits, image.bytesPerLine(), part, first, end); });
    return image;
}

void ParticleModel::drawRows(uchar *bits, qsizetype bytesPerLine, const PicturePart &part, int firstRow, int endRow) const
{
    auto byte = [](float channel) { return int(std::lround(clamp01(channel) * 255.f)); };
    const int width = part.pixels.width();
    for (int row = firstRow; row < endRow; ++row) {
        auto *line = reinterpret_cast<QRgb *>(bits + row * bytesPerLine);
        // Image rows run downwards, window coordinates upwards, and a pixel is sampled at its
        // centre: of 100 rows, row 0 has y = 99.5 and row 99 has 0.5.
        const float y = float(part.pixels.height() - 1 - row) + 0.5f;
        for (int column = 0; column < width; ++column) {
            const Colour c = pixel({float(column) + 0.5f, y}, part);
            line[column] = qRgb(byte(c.r), byte(c.g), byte(c.b));
        }
    }
}
