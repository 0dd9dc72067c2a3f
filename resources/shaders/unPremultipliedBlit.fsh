// A picture's premultiplied texels turned into a layer's straight colour.
precision highp float;

uniform sampler2D texture;
uniform float opacity;

varying highp vec2 varTexcoord;

void main()
{
    vec4 texel = texture2D(texture, varTexcoord);
    vec3 colour = texel.a > 0.0 ? clamp(texel.rgb / texel.a, 0.0, 1.0) : vec3(0.0);
    gl_FragColor = vec4(colour, texel.a) * opacity;
}
