// Stamp coverage: the brush tip's alpha times the stamp's opacity, in every
// channel (premultiplied white); the colour is applied on composite.
precision highp float;

uniform sampler2D texture;

varying highp vec2 varTexcoord;
varying highp float varAlpha;

void main()
{
    float coverage = texture2D(texture, varTexcoord).a * varAlpha;
    gl_FragColor = vec4(coverage);
}
