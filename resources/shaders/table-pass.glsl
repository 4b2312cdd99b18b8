// The table pass: appended to the picture's shader compiled with its main
// renamed, it draws the particle table (see table-lookup.glsl) into a
// floating-point framebuffer two pixels wide, one row per particle and the
// main particle's row last.

#undef main

void main()
{
    time2 = time_factor*iTime;
    int i = int(gl_FragCoord.y) + TABLE_FIRST_PARTICLE;
    if (int(gl_FragCoord.y) == TABLE_MAIN_ROW)
    {
        if (gl_FragCoord.x < 1.0)
            gl_FragColor = vec4(getParticlePosition_mp(), 0.0, 0.0);
        else
            gl_FragColor = vec4(hueWheel(getParticleHue_mp()), 0.0);
        return;
    }
    ParticleState state = getParticleState(i);
    if (gl_FragCoord.x < 1.0)
        gl_FragColor = vec4(state.pos, state.intensity, state.saturation);
    else
        gl_FragColor = vec4(state.wheel, 0.0);
}
