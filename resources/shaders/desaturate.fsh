// Grey of the same luma, coverage kept.
precision highp float;

uniform sampler2D texture;

varying highp vec2 varTexcoord;

void main()
{
    vec4 layer = texture2D(texture, varTexcoord);
    float luma = dot(layer.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(luma), layer.a);
}
