// The table pass: appended to the picture's shader compiled with its main
// renamed, it draws the particle table (see table-lookup.glsl) into a
// floating-point framebuffer two pixels wide and one row per particle.

#undef main

void main()
{
    time2 = time_factor*iTime;
    ParticleState state = getParticleState(int(gl_FragCoord.y) + 1);
    if (gl_FragCoord.x < 1.0)
        gl_FragColor = vec4(state.pos, state.intensity, state.saturation);
    else
        gl_FragColor = vec4(state.wheel, 0.0);
}
