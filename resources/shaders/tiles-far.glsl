// The tiles program's far field: appended to the picture's shader compiled
// with its main renamed and the particle table, it draws into a float
// framebuffer, one pixel per grid point, the light of every particle at the
// grid point up to the near threshold's value. Below its saturation a
// particle's colour is its value times the colour wheel's, so the grid's
// interpolation stays linear in the light. Grid point p lies at the
// picture's gl_FragCoord (p - 1) * gridStep + 0.5 (TileSettings).

#undef main

uniform float nearThreshold;
uniform float gridStep;

void main()
{
    time2 = time_factor*iTime;
    vec2 uv = pictureCoordinates((gl_FragCoord.xy - 1.5)*gridStep + 0.5);
    vec3 far = vec3(0.0);
    for (int i = 1; i <= stars; i++)
    {
        ParticleState state = particleState(i);
        far += wheelColor(state.wheel, vec2(1.0, min(getParticleValue(state, uv), nearThreshold)));
    }
    gl_FragColor = vec4(far, 0.0);
}
