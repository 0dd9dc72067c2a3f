// The saturation and brightness square of the colour picker: at texture
// coordinate (u, v) the colour of hue `hue` (0-1) with saturation u and
// brightness v, so the pixel under the knob is the knob's colour.
varying highp vec2 varTexcoord;

uniform highp float hue;

void main()
{
    highp vec3 wheel = clamp(abs(mod(hue * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    highp vec3 rgb = varTexcoord.y * mix(vec3(1.0), wheel, varTexcoord.x);
    gl_FragColor = vec4(rgb, 1.0);
}
