// The tiles program's vertices: the far field's grid points (QtGeometryGrid),
// each with its far light read from the far field's texture, a texel per
// point, for the rasterizer to interpolate over the cells' triangles.

uniform sampler2D farField;
varying vec3 farLight;

void main()
{
    gl_Position = ftransform();
    farLight = texture2DLod(farField, gl_MultiTexCoord0.st, 0.0).rgb;
}
