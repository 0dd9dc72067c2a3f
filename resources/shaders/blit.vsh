// A textured quad through the model-view-projection matrix.
attribute vec4 inPosition;
attribute vec2 inTexcoord;

uniform mat4 modelViewProjectionMatrix;

varying highp vec2 varTexcoord;

void main()
{
    gl_Position = modelViewProjectionMatrix * inPosition;
    varTexcoord = inTexcoord;
}
