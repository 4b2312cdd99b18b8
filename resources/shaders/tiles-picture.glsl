// The tiles program's picture: appended to the picture's shader compiled
// with its main renamed and the particle table, drawn over the far field's
// grid (tiles-vertex.glsl). Each pixel adds to the background the far field,
// interpolated between its cell's corners (tiles-far.glsl),
// what the particles of its screen tile bring beyond the near threshold, and
// the main particle where its tile says it may show, its centre and colour
// from the particle table's last row, worked out on the GPU as the per-pixel
// shader does: the processor's cosines of the large angles of a late time
// differ from the GPU's enough to move it.
//
// The tile table has a texel per tile of tileSize pixels, from the bottom-left
// corner: the first entry of the tile's list, the number of entries, and 1
// where the main particle may show. The list holds the particles' states as
// the particle table does, two texels an entry, tileStarsSize.x / 2 entries
// a row.

#undef main

uniform float nearThreshold;
varying vec3 farLight;
uniform sampler2D tileTable;
uniform vec2 tileTableSize;
uniform float tileSize;
uniform sampler2D tileStars;
uniform vec2 tileStarsSize;

ParticleState listedState(float entry)
{
    float perRow = tileStarsSize.x/TABLE_TEXELS;
    float row = floor(entry/perRow);
    vec2 first = vec2(TABLE_TEXELS*(entry - row*perRow) + 0.5, row + 0.5)/tileStarsSize;
    vec4 a = texture2D(tileStars, first);
    ParticleState state;
    state.pos = a.xy;
    state.intensity = a.z;
    state.saturation = a.w;
    state.wheel = texture2D(tileStars, first + vec2(1.0/tileStarsSize.x, 0.0)).rgb;
    return state;
}

vec3 nearLight(vec4 tile, vec2 uv)
{
    vec3 light = vec3(0.0);
    for (int n = 0; n < stars; n++)
    {
        if (float(n) >= tile.y)
            break;
        ParticleState state = listedState(tile.x + float(n));
        float pint = getParticleValue(state, uv);
        if (pint > nearThreshold)
            light += getParticleColor(state.wheel, state.saturation, pint)
                   - wheelColor(state.wheel, vec2(1.0, nearThreshold));
    }
    return light;
}

void main()
{
    vec2 uv = pictureCoordinates(gl_FragCoord.xy);
    vec4 tile = texture2D(tileTable, (floor(gl_FragCoord.xy/tileSize) + 0.5)/tileTableSize);
    vec3 light = background(uv) + farLight + nearLight(tile, uv);
    if (tile.z > 0.5)
        light += tabledMainParticleLight(uv);
    gl_FragColor = vec4(light, 0.0);
}
