// Texels copied as they are (straight colour stays straight), at an opacity.
precision highp float;

uniform sampler2D texture;
uniform float opacity;

varying highp vec2 varTexcoord;

void main()
{
    gl_FragColor = texture2D(texture, varTexcoord) * opacity;
}
