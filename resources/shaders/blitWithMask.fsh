// A layer for display with the stroke in progress painted over it, as the
// stroke's commit will write it; premultiplied, at the layer's opacity.
precision highp float;

uniform sampler2D texture;
uniform sampler2D mask;
uniform vec4 color;
uniform int lockAlpha;
uniform float opacity;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    float paint = texture2D(mask, varTexcoord).a * color.a;
    vec4 result;
    if (lockAlpha == 1)
        result = vec4(mix(layer.rgb, color.rgb, paint) * layer.a, layer.a);
    else
        result = vec4(color.rgb * paint + layer.rgb * layer.a * (1.0 - paint), paint + layer.a * (1.0 - paint));
    gl_FragColor = result * opacity;
}
