// A layer for display: its straight pixels premultiplied, at its opacity.
precision highp float;

uniform sampler2D texture;
uniform float opacity;

varying highp vec2 varTexcoord;

void main()
{
    vec4 texel = texture2D(texture, varTexcoord);
    gl_FragColor = vec4(texel.rgb * texel.a, texel.a) * opacity;
}
