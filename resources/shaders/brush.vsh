// A brush stamp: a textured quad with its own opacity.
attribute vec4 inPosition;
attribute vec2 inTexcoord;
attribute float alpha;

uniform mat4 modelViewProjectionMatrix;

varying highp vec2 varTexcoord;
varying highp float varAlpha;

void main()
{
    gl_Position = modelViewProjectionMatrix * inPosition;
    varTexcoord = inTexcoord;
    varAlpha = alpha;
}
