// A layer with amounts added to its red, green and blue. For display
// (premultiply 1) the result is premultiplied at the layer's opacity; for a
// commit (premultiply 0) it stays straight.
precision highp float;

uniform sampler2D texture;
uniform float opacity;
uniform float redShift;
uniform float greenShift;
uniform float blueShift;
uniform int premultiply;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    vec3 colour = clamp(layer.rgb + vec3(redShift, greenShift, blueShift), 0.0, 1.0);
    if (premultiply == 1)
        gl_FragColor = vec4(colour * layer.a, layer.a) * opacity;
    else
        gl_FragColor = vec4(colour, layer.a);
}
