// A colour laid over a layer's straight pixels. With the alpha lock only the
// colour changes: the layer's coverage stays.
precision highp float;

uniform sampler2D texture;
uniform vec4 color;
uniform int lockAlpha;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    if (lockAlpha == 1) {
        gl_FragColor = vec4(mix(layer.rgb, color.rgb, color.a), layer.a);
        return;
    }
    float alpha = color.a + layer.a * (1.0 - color.a);
    vec3 premultiplied = color.rgb * color.a + layer.rgb * layer.a * (1.0 - color.a);
    gl_FragColor = alpha > 0.0 ? vec4(premultiplied / alpha, alpha) : vec4(0.0);
}
