// The particle table: the particles' states at the frame's time, worked out
// once per frame by the table pass (table-pass.glsl) with the picture's own
// functions, laid out as ParticleTableLayout says (its TABLE_ defines come
// first): two texels per particle, particle i in row i - 1, and the main
// particle's centre and colour wheel in the last row. Appended to the
// picture's shader compiled with particle_table defined, it gives the
// picture's pixels the states they would otherwise compute themselves.

uniform sampler2D particleTable;

const float tableRowHeight = 1.0/TABLE_ROWS;

ParticleState particleState(int i)
{
    float row = (float(i - TABLE_FIRST_PARTICLE) + 0.5)*tableRowHeight;
    vec4 first = texture2D(particleTable, vec2(0.5/TABLE_TEXELS, row));
    vec3 second = texture2D(particleTable, vec2(1.5/TABLE_TEXELS, row)).rgb;
    ParticleState state;
    state.pos = first.xy;
    state.intensity = first.z;
    state.saturation = first.w;
    state.wheel = second;
    return state;
}

// The main particle's light, from its row: the same as mainParticleLight's
// without its nine cosines per pixel.
vec3 tabledMainParticleLight(vec2 uv)
{
    float row = 1.0 - 0.5*tableRowHeight;
    vec2 pos = texture2D(particleTable, vec2(0.5/TABLE_TEXELS, row)).xy;
    vec3 wheel = texture2D(particleTable, vec2(1.5/TABLE_TEXELS, row)).rgb;
    return mainParticleLightAt(uv, pos, wheel);
}
