// The particle table: the particles' states at the frame's time, worked out
// once per frame by the table pass (table-pass.glsl) with the picture's own
// functions, two texels per particle, particle i in row i - 1. Appended to
// the picture's shader compiled with particle_table defined, it gives the
// picture's pixels the states they would otherwise compute themselves.

uniform sampler2D particleTable;

ParticleState particleState(int i)
{
    float row = (float(i - 1) + 0.5)/float(nb_particles - 1);
    vec4 first = texture2D(particleTable, vec2(0.25, row));
    vec4 second = texture2D(particleTable, vec2(0.75, row));
    ParticleState state;
    state.pos = first.xy;
    state.intensity = first.z;
    state.fade = first.w;
    state.growth = second.x;
    state.sparkle = second.y;
    state.saturation = second.z;
    state.hue = second.w;
    return state;
}
