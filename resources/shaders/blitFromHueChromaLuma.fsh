// Hue, saturation and value texels with the hue shifted and saturation and
// value scaled, back to colour: premultiplied at the layer's opacity for
// display (premultiply 1), straight for a commit (premultiply 0).
precision highp float;

uniform sampler2D texture;
uniform float opacity;
uniform float hueShift;
uniform float saturationShift;
uniform float brightnessShift;
uniform int premultiply;

varying highp vec2 varTexcoord;

vec3 colourOf(float hue, float saturation, float value)
{
    vec3 k = mod(vec3(5.0, 3.0, 1.0) + hue * 6.0, 6.0);
    return value - value * saturation * clamp(min(k, 4.0 - k), 0.0, 1.0);
}

void main()
{
    vec4 hsv = texture2D(texture, varTexcoord);
    float hue = fract(hsv.r + hueShift);
    float saturation = clamp(hsv.g * saturationShift, 0.0, 1.0);
    float value = clamp(hsv.b * brightnessShift, 0.0, 1.0);
    vec3 colour = colourOf(hue, saturation, value);
    if (premultiply == 1)
        gl_FragColor = vec4(colour * hsv.a, hsv.a) * opacity;
    else
        gl_FragColor = vec4(colour, hsv.a);
}
