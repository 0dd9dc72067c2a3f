// A layer's premultiplied pixels at the layer's opacity.
precision highp float;

uniform sampler2D texture;
uniform float opacity;

varying highp vec2 varTexcoord;

void main()
{
    gl_FragColor = texture2D(texture, varTexcoord) * opacity;
}
