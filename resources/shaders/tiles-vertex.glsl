// The tiles program's vertices: the far field's grid points (QtGeometryGrid),
// each with its far light read from the far field's texture, a texel per
// point, for the rasterizer to interpolate over the cells' triangles. A
// vertex shader's texture2D reads the base level, as texture2DLod at 0 does,
// with no extension asked for.

uniform sampler2D farField;
varying vec3 farLight;

void main()
{
    gl_Position = ftransform();
    farLight = texture2D(farField, gl_MultiTexCoord0.st).rgb;
}
