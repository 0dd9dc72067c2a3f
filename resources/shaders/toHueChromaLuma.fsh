// A layer's straight colour as hue, saturation and value (each 0…1) with its
// coverage, so a hue and saturation preview costs one lookup per pixel.
precision highp float;

uniform sampler2D texture;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    float maximum = max(layer.r, max(layer.g, layer.b));
    float minimum = min(layer.r, min(layer.g, layer.b));
    float chroma = maximum - minimum;
    float hue = 0.0;
    if (chroma > 0.0) {
        if (maximum == layer.r)
            hue = mod((layer.g - layer.b) / chroma, 6.0);
        else if (maximum == layer.g)
            hue = (layer.b - layer.r) / chroma + 2.0;
        else
            hue = (layer.r - layer.g) / chroma + 4.0;
        hue /= 6.0;
    }
    float saturation = maximum > 0.0 ? chroma / maximum : 0.0;
    gl_FragColor = vec4(hue, saturation, maximum, layer.a);
}
