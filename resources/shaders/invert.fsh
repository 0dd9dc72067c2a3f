// The colour's complement, coverage kept. 1 − v maps every 8-bit level onto
// another level exactly, so inverting twice gives back the same pixels.
precision highp float;

uniform sampler2D texture;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    gl_FragColor = vec4(vec3(1.0) - layer.rgb, layer.a);
}
