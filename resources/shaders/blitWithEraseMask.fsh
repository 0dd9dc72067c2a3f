// A layer for display with the erase stroke in progress taken out of it;
// premultiplied, at the layer's opacity.
precision highp float;

uniform sampler2D texture;
uniform sampler2D mask;
uniform float opacity;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    float alpha = layer.a * (1.0 - texture2D(mask, varTexcoord).a);
    gl_FragColor = vec4(layer.rgb * alpha, alpha) * opacity;
}
