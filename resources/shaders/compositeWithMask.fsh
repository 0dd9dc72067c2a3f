// A layer's straight pixels with the finished stroke painted in: the mask's
// coverage of the paint colour laid over the layer. With the alpha lock the
// layer's coverage stays and only its colour moves toward the paint.
precision highp float;

uniform sampler2D texture;
uniform sampler2D mask;
uniform vec4 color;
uniform int lockAlpha;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    float paint = texture2D(mask, varTexcoord).a * color.a;
    if (lockAlpha == 1) {
        gl_FragColor = vec4(mix(layer.rgb, color.rgb, paint), layer.a);
        return;
    }
    float alpha = paint + layer.a * (1.0 - paint);
    vec3 premultiplied = color.rgb * paint + layer.rgb * layer.a * (1.0 - paint);
    gl_FragColor = alpha > 0.0 ? vec4(premultiplied / alpha, alpha) : vec4(0.0);
}
