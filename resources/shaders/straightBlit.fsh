// A texture's pixels as they are.
precision highp float;

uniform sampler2D texture;

varying highp vec2 varTexcoord;

void main()
{
    gl_FragColor = texture2D(texture, varTexcoord);
}
