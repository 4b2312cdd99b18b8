// Lumora: a bright main particle flies a looping path and sheds sparkling,
// star-shaped particles over a dark blue-green gradient.
//
// The picture is a pure function of the pixel, the picture's width, the
// time and the viewer's choices: nothing is kept between pixels or frames.
// Coordinates are in units of the picture's width, with the origin at its
// bottom-left corner. A surface shows all of the picture, or its part of a
// picture spanning several screens.

uniform vec2 iResolution;   // the picture's size in pixels; only the width is read
uniform vec2 iOrigin;       // the surface's bottom-left corner in the picture, in pixels
uniform float iTime;        // animation time in seconds

// The viewer's choices; at 89 stars, 0 and 1 the picture is the classic one.
uniform int stars;                  // particles 1 to stars
uniform float time_factor;          // speed: slow or fast motion
uniform float hue_shift;            // turns added to every hue
uniform float hue_time_factor;      // turns of the colour wheel every hue makes per second
uniform float life_time_factor;     // stretches every particle's life time: its trail

// --------------------------------------------------------------------------
// Build switches
// --------------------------------------------------------------------------

#define twopi                       6.28319

// Quality switch: selects the range of life times.
#define complexity                  1

// Motion blur averages several renders shifted in time. Off: every pixel is
// drawn once, at the current time.
//#define motion_blur
#define mb_samples                  4
#define mb_time_step                0.012

#if complexity == 0
const float part_life_time_min      = 0.6;                      // seconds
const float part_life_time_max      = 1.2;
#elif complexity == 1
const float part_life_time_min      = 0.8;                      // seconds
const float part_life_time_max      = 1.6;
#elif complexity == 2
const float part_life_time_min      = 1.0;                      // seconds
const float part_life_time_max      = 2.2;
#endif

// --------------------------------------------------------------------------
// Tuning constants
// --------------------------------------------------------------------------

// Placement of the path on the surface.
const vec2 gen_scale                = vec2(0.60, 0.45);
const vec2 middlepoint              = vec2(0.35, 0.15);
const vec2 gravitation              = vec2(-0., -4.5);

// The main particle's path: three cosine harmonics per axis, with the
// frequencies in Hz, the amplitudes and the phases in degrees.
const vec3 main_x_freq              = vec3(0.4, 0.66, 0.78);
const vec3 main_x_amp               = vec3(0.8, 0.24, 0.18);
const vec3 main_x_phase             = vec3(0., 45., 55.);
const vec3 main_y_freq              = vec3(0.415, 0.61, 0.82);
const vec3 main_y_amp               = vec3(0.72, 0.28, 0.15);
const vec3 main_y_phase             = vec3(90., 120., 10.);

// Particle motion: how many times more slowly than the main particle a
// particle follows the path, and how fast it drifts sideways.
const float part_timefact_min       = 6.;
const float part_timefact_max       = 20.;
const vec2 part_max_mov             = vec2(0.16, 0.16);

// Time.
const float start_time              = 2.5;                      // range of the first start times
const float grow_time_factor        = 0.15;                     // share of the life spent growing in

// Intensity.
const float part_int_div            = 40000.;
const float part_int_factor_min     = 0.1;
const float part_int_factor_max     = 3.2;                      // also the main particle's factor

// Sparkle: depth range, frequencies in Hz and the growth of the frequency
// with the particle's age.
const float part_spark_min_int      = 0.25;
const float part_spark_max_int      = 0.88;
const float part_spark_min_freq     = 2.5;
const float part_spark_max_freq     = 6.0;
const float part_spark_time_freq_fact= 0.35;

// Main particle.
const float mp_int                  = 12.;
const float mp_hue                  = 0.5;
const float mp_saturation           = 0.18;                     // saturation floor of the core

// Star shape: every distance is scaled before the intensity terms, which are
// raised to ppow.
const float dist_factor             = 3.;
const float ppow                    = 2.3;

// Colour: hue range and saturation range of the particles.
const float part_min_hue            = -0.13;
const float part_max_hue            = 0.13;
const float part_min_saturation     = 0.5;
const float part_max_saturation     = 0.9;

// The eight branches of a star: axis stretch and intensity weight of the
// horizontal and vertical branches, then of the diagonal ones.
const vec2 part_starhv_dfac         = vec2(9., 0.32);
const float part_starhv_ifac        = 0.25;
const vec2 part_stardiag_dfac       = vec2(13., 0.61);
const float part_stardiag_ifac      = 0.19;

// --------------------------------------------------------------------------
// State of the particle being drawn
// --------------------------------------------------------------------------

// The particle being drawn: its start time, its life time, its run number
// (0 in its first life after the start time, negative before), the
// animation time, its local time plus its start time, and its local time.
float pst;
float plt;
float runnr;
float time2;
float time3;
float time4;

// --------------------------------------------------------------------------
// Helpers
// --------------------------------------------------------------------------

// Cosine colour wheel: hue in turns (periodic), saturation and value
// clamped to [0, 1]. A channel may come out slightly negative and is left so.
// The wheel's cosines depend on the hue alone.
vec3 hueWheel(float hue)
{
    return cos(twopi*(hue + vec3(0.0, 2.0/3.0, 1.0/3.0)));
}

vec3 wheelColor(vec3 wheel, vec2 saturationValue)
{
    saturationValue = clamp(saturationValue, 0.0, 1.0);
    return saturationValue.y*(0.63*saturationValue.x*(wheel - 1.0) + 1.0);
}

// Pseudo-random number in [0, 1).
float random(float x)
{
    return fract(sin(x*12.989)*43758.545);
}

float getParticleStartTime(int partnr)
{
    return start_time*random(float(partnr*2));
}

// Sum of three harmonics, mapped around 0.5.
float harms(vec3 freq, vec3 amp, vec3 phase, float time)
{
    return 0.5*(1.0 + dot(amp, cos(time*freq*twopi + phase*(1.0/360.0)*twopi)));
}

// --------------------------------------------------------------------------
// Positions
// --------------------------------------------------------------------------

// The particle leaves the main particle's path at its launch and follows it
// part_timefact times more slowly, drifting sideways and falling.
vec2 getParticlePosition(int partnr)
{
    float part_timefact = mix(part_timefact_min, part_timefact_max, random(float(partnr*2 + 94) + runnr*1.5));
    float ptime = (runnr*plt + pst)*(1.0 - 1.0/part_timefact) + time2/part_timefact;
    vec2 ppos = vec2(harms(main_x_freq, main_x_amp, main_x_phase, ptime),
                     harms(main_y_freq, main_y_amp, main_y_phase, ptime)) + middlepoint;
    vec2 drift = vec2(random(float(partnr*3 - 23) + runnr*4.0),
                      random(float(partnr*7 + 632) - runnr*2.5)) - 0.5;
    vec2 delta_pos = part_max_mov*drift*(time3 - pst);
    // Squared by multiplication: pow is undefined for a negative base, and
    // mod can give a tiny negative local time in single precision.
    vec2 grav_pos = gravitation*(time4*time4)/250.0;
    return (ppos + delta_pos + grav_pos)*gen_scale;
}

vec2 getParticlePosition_mp()
{
    vec2 ppos = vec2(harms(main_x_freq, main_x_amp, main_x_phase, time2),
                     harms(main_y_freq, main_y_amp, main_y_phase, time2)) + middlepoint;
    return gen_scale*ppos;
}

// --------------------------------------------------------------------------
// Colours
// --------------------------------------------------------------------------

// The particle's saturation before it is divided by its intensity.
float getParticleSaturation(int partnr)
{
    return mix(part_min_saturation, part_max_saturation, random(float(partnr*6 + 44) + runnr*3.3))*0.45;
}

float getParticleHue(int partnr)
{
    return mix(part_min_hue, part_max_hue, random(float(partnr + 124) + runnr*1.5)) + hue_time_factor*time2 + hue_shift;
}

// The particle's saturation divides by its intensity, which is exactly 0 at
// the first instant of each run. Any intensity below the floor gives a
// saturation above 1, which the colour wheel clamps to 1 anyway, so the floor
// changes no visible colour and keeps the value finite.
vec3 getParticleColor(vec3 wheel, float saturation, float pint)
{
    return wheelColor(wheel, vec2(saturation/max(pint, 1e-6), pint));
}

float getParticleHue_mp()
{
    return hue_time_factor*time2 + mp_hue + hue_shift;
}

vec3 getParticleColor_mp(vec3 wheel, float pint)
{
    float saturation = 0.75/pow(pint, 2.5) + mp_saturation;
    return wheelColor(wheel, vec2(saturation, pint));
}

// --------------------------------------------------------------------------
// Light
// --------------------------------------------------------------------------

// Light of an eight-branched star centred at pos: a round core, horizontal
// and vertical streaks, and two diagonal streaks rotated by diag.
float getStarIntensity(vec2 uv, vec2 pos, float diag)
{
    vec2 delta = uv - pos;
    float dist = distance(uv, pos);
    float distv = distance(pos + delta*part_starhv_dfac, pos);
    float disth = distance(pos + delta*part_starhv_dfac.yx, pos);
    vec2 deltar = diag*vec2(delta.x + delta.y, delta.x - delta.y);
    float distd1 = distance(pos + deltar*part_stardiag_dfac, pos);
    float distd2 = distance(pos + deltar*part_stardiag_dfac.yx, pos);
    return 1.0/(dist*dist_factor + 0.015)
         + part_starhv_ifac/(disth*dist_factor + 0.01)
         + part_starhv_ifac/(distv*dist_factor + 0.01)
         + part_stardiag_ifac/(distd1*dist_factor + 0.01)
         + part_stardiag_ifac/(distd2*dist_factor + 0.01);
}

// --------------------------------------------------------------------------
// Particles
// --------------------------------------------------------------------------

// What the light of a particle needs besides the pixel: the same for every
// pixel of a frame. The intensity factor fades out linearly over the life,
// grows in over its first part and sparkles; the hue stands on the colour
// wheel.
struct ParticleState
{
    vec2 pos;
    float intensity;
    float saturation;
    vec3 wheel;
};

ParticleState getParticleState(int i)
{
    pst = getParticleStartTime(i);
    plt = mix(part_life_time_min, part_life_time_max, random(float(i*2 - 35)))*life_time_factor;
    time4 = mod(time2 - pst, plt);
    time3 = time4 + pst;
    runnr = floor((time2 - pst)/plt);

    ParticleState state;
    state.pos = getParticlePosition(i);
    float pint0 = mix(part_int_factor_min, part_int_factor_max, random(runnr*4.0 + float(i - 55)));
    float fade = 1.0 - time4/plt;
    float growth = smoothstep(0.0, grow_time_factor*plt, time4);
    float sparkfreq = clamp(part_spark_time_freq_fact*time4, 0.0, 1.0)*part_spark_min_freq
                    + random(float(i*5 + 72) - runnr*1.8)*(part_spark_max_freq - part_spark_min_freq);
    float sparkle = mix(part_spark_min_int, part_spark_max_int, random(float(i*7 - 621) - runnr*12.0))*0.5*sin(sparkfreq*twopi*time2) + 1.0;
    state.intensity = pint0*fade*growth*sparkle;
    state.saturation = getParticleSaturation(i);
    state.wheel = hueWheel(getParticleHue(i));
    return state;
}

// The particle's value at uv, before the colour wheel.
float getParticleValue(ParticleState state, vec2 uv)
{
    return state.intensity*(pow(getStarIntensity(uv, state.pos, 0.707), ppow)/part_int_div);
}

vec3 getParticleLight(ParticleState state, vec2 uv)
{
    return getParticleColor(state.wheel, state.saturation, getParticleValue(state, uv));
}

// A program that computes the particles' states once per frame defines
// particle_table and its own particleState, which looks them up.
#ifdef particle_table
ParticleState particleState(int i);
#else
ParticleState particleState(int i)
{
    return getParticleState(i);
}
#endif

// Light of every particle at uv, timedelta seconds after the current time.
vec3 drawParticles(vec2 uv, float timedelta)
{
    time2 = time_factor*iTime + timedelta;
    vec3 pcol = vec3(0.0);
    for (int i = 1; i <= stars; i++)
        pcol += getParticleLight(particleState(i), uv);
    return pcol;
}

// --------------------------------------------------------------------------
// Entry point
// --------------------------------------------------------------------------

// A pixel's place in the picture, in units of its width.
vec2 pictureCoordinates(vec2 fragCoord)
{
    return (fragCoord + iOrigin)/iResolution.x;
}

vec3 background(vec2 uv)
{
    return vec3(0.0, (0.6 - uv.y)/6.0, (1.0 - uv.y)/5.0);
}

// The main particle centred at pos with the colour wheel's cosines for its
// hue, drawn only where its light passes the threshold.
vec3 mainParticleLightAt(vec2 uv, vec2 pos, vec3 wheel)
{
    float pint1 = getStarIntensity(uv, pos, 0.7071);
    if (part_int_factor_max*pint1 > 6.0)
    {
        float pint = part_int_factor_max*(pow(pint1, ppow)/part_int_div)*mp_int;
        return getParticleColor_mp(wheel, pint);
    }
    return vec3(0.0);
}

vec3 mainParticleLight(vec2 uv)
{
    time2 = time_factor*iTime;
    return mainParticleLightAt(uv, getParticlePosition_mp(), hueWheel(getParticleHue_mp()));
}

void main()
{
    vec2 uv = pictureCoordinates(gl_FragCoord.xy);

#ifdef motion_blur
    vec3 pcol = vec3(0.0);
    for (int i = 0; i < mb_samples; i++)
        pcol += drawParticles(uv, float(i)*mb_time_step);
    pcol /= float(mb_samples);
#else
    vec3 pcol = drawParticles(uv, 0.0);
#endif

    gl_FragColor = vec4(background(uv) + pcol + mainParticleLight(uv), 0.0);
}
