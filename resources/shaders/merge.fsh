// The layer above laid onto the layer below, both at their opacities, in
// the upper layer's blend mode, as the display composites them (premultiplied
// arithmetic of the same blend functions); the result is straight colour.
precision highp float;

uniform sampler2D bottom;
uniform sampler2D top;
uniform float bottomOpacity;
uniform float topOpacity;
uniform int blendMode;

varying highp vec2 varTexcoord;

// Small codes (set by the engine), not the modes' four-letter codes: a
// mediump int need only hold ±1023. 0 is normal.
const int multiply = 1;
const int screen = 2;
const int exclude = 3;

void main()
{
    vec4 b = texture2D(bottom, varTexcoord);
    vec4 t = texture2D(top, varTexcoord);
    b = vec4(b.rgb * b.a, b.a) * bottomOpacity;
    t = vec4(t.rgb * t.a, t.a) * topOpacity;
    vec4 result;
    if (blendMode == multiply)
        result = t * b + b * (1.0 - t.a);
    else if (blendMode == screen)
        result = vec4(t.rgb + b.rgb * (vec3(1.0) - t.rgb), t.a + b.a * (1.0 - t.a));
    else if (blendMode == exclude)
        result = vec4(t.rgb * (vec3(1.0) - b.rgb) + b.rgb * (vec3(1.0) - t.rgb), t.a + b.a * (1.0 - t.a));
    else
        result = t + b * (1.0 - t.a);
    gl_FragColor = result.a > 0.0 ? vec4(clamp(result.rgb / result.a, 0.0, 1.0), result.a) : vec4(0.0);
}
