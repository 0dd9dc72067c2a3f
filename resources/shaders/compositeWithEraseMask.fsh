// A layer's straight pixels with the finished erase stroke taken out. An
// alpha-locked layer keeps its coverage, so erasing leaves it as it is.
precision highp float;

uniform sampler2D texture;
uniform sampler2D mask;
uniform int lockAlpha;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    float erase = lockAlpha == 1 ? 0.0 : texture2D(mask, varTexcoord).a;
    float alpha = layer.a * (1.0 - erase);
    gl_FragColor = alpha > 0.0 ? vec4(layer.rgb, alpha) : vec4(0.0);
}
