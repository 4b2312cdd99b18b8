#pragma once

#include "picture/PicturePart.h"

#include <QImage>
#include <QVector>

struct ModelVec2
{
    float x;
    float y;
};
struct ModelColour
{
    float r;
    float g;
    float b;
};
struct ModelHarmonics
{
    float freq[3];
    float amp[3];
    float phase[3];
};

// The picture's constants, as the shader names them, and the viewer's
// choices (PictureChoices), as the shader's uniforms take them. A test may
// change one to see that the comparison with the rendered frames notices.
struct ModelConstants
{
    int firstParticle = 1;
    int particleEnd = 90; // one past the last star
    float timeFactor = 1.f;
    float hueShift = 0.f;
    float lifeTimeFactor = 1.f;
    ModelVec2 genScale = {0.60f, 0.45f};
    ModelVec2 middlepoint = {0.35f, 0.15f};
    float gravitation = -4.5f;
    float gravityDivisor = 250.f;
    ModelHarmonics pathX = {{0.4f, 0.66f, 0.78f}, {0.8f, 0.24f, 0.18f}, {0.f, 45.f, 55.f}};
    ModelHarmonics pathY = {{0.415f, 0.61f, 0.82f}, {0.72f, 0.28f, 0.15f}, {90.f, 120.f, 10.f}};
    float timefactMin = 6.f;
    float timefactMax = 20.f;
    float maxMove = 0.16f;
    float startTime = 2.5f;
    float growTimeFactor = 0.15f;
    float lifeTimeMin = 0.8f;
    float lifeTimeMax = 1.6f;
    float intensityDivisor = 40000.f;
    float intensityFactorMin = 0.1f;
    float intensityFactorMax = 3.2f;
    float sparkMinIntensity = 0.25f;
    float sparkMaxIntensity = 0.88f;
    float sparkMinFrequency = 2.5f;
    float sparkMaxFrequency = 6.0f;
    float sparkTimeFrequencyFactor = 0.35f;
    float mainIntensity = 12.f;
    float mainThreshold = 6.f;
    float distFactor = 3.f;
    float power = 2.3f;
    float minHue = -0.13f;
    float maxHue = 0.13f;
    float minSaturation = 0.5f;
    float maxSaturation = 0.9f;
    float saturationFactor = 0.45f;
    float hueTimeFactor = 0.035f;
    float mainHue = 0.5f;
    float mainSaturation = 0.18f;
    ModelVec2 starHvStretch = {9.f, 0.32f};
    float starHvWeight = 0.25f;
    ModelVec2 starDiagStretch = {13.f, 0.61f};
    float starDiagWeight = 0.19f;
    float particleDiagonal = 0.707f;
    float mainDiagonal = 0.7071f;
};

// The animation's picture computed on the processor in single precision, by
// the particle shader's formulas: the particles' states once per frame (the
// particle table), then every pixel's light from them. The main particle, the
// colour wheel and the background match the shader's exactly; the particles'
// random draws hash sin(), whose last bits differ between a GPU and the
// processor, so a spark may sit elsewhere. The cpu renderer draws with it,
// and the tests compare the shader's frames with it.
class ParticleModel
{
public:
    using Vec2 = ModelVec2;
    using Colour = ModelColour;
    using Harmonics = ModelHarmonics;
    using Constants = ModelConstants;

    // At the shader's time (iTime).
    explicit ParticleModel(float time, const Constants &constants = Constants());

    // At the animation's time: the shader's time factored.
    static Vec2 mainParticleCentre(float animationTime, const Constants &constants = Constants());
    // The colour wheel's cosines for the main particle's hue.
    static Colour mainParticleWheel(float animationTime, const Constants &constants = Constants());
    static float starIntensity(Vec2 uv, Vec2 centre, float diag, const Constants &constants = Constants());
    static Colour background(Vec2 uv);

    // What a particle's light needs besides the pixel: it depends on the
    // time alone, so it is worked out once per frame.
    struct Particle
    {
        Vec2 centre;
        // Fading out over the life, growing in and sparkling.
        float intensity;
        float saturation;
        Colour wheel;
    };

    const Constants &constants() const { return m_constants; }
    const QVector<Particle> &particles() const { return m_particles; }

    // A particle's light at uv: its value (before the colour wheel), and the
    // colour for a value. Below the particle's saturation the colour is the
    // value times the wheel's colour at full saturation.
    float particleValue(const Particle &particle, Vec2 uv) const;
    static Colour particleColour(const Particle &particle, float value);
    static Colour fullySaturated(const Particle &particle, float value);

    // The light of the particles, and of the main particle, at uv.
    Colour particlesLight(Vec2 uv) const;
    Colour mainParticleLight(Vec2 uv) const;

    // What the shader writes for the pixel at gl_FragCoord of the part, not
    // clamped.
    Colour pixel(Vec2 fragCoord, const PicturePart &part) const;

    // The part of the picture (the whole at a size) as the screen shows it:
    // each channel clamped to [0, 1] and rounded to 8 bits, top row first.
    // Its rows are shared out between threads (at least 1).
    QImage frame(const PicturePart &part, int threads = 1) const;
    Vec2 mainParticleCentre() const { return m_mainCentre; }
    float animationTime() const { return m_time; }

private:
    static float random(float x);
    static float harms(const Harmonics &harmonics, float time);
    Particle particle(int i) const;
    void drawRows(uchar *bits, qsizetype bytesPerLine, const PicturePart &part, int firstRow, int endRow) const;

    float m_time; // the animation's
    Constants m_constants;
    QVector<Particle> m_particles;
    // The main particle's centre and its colour wheel's cosines.
    Vec2 m_mainCentre;
    Colour m_mainWheel;
};
