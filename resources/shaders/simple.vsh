// An untextured shape through the model-view-projection matrix.
attribute vec4 inPosition;

uniform mat4 modelViewProjectionMatrix;

void main()
{
    gl_Position = modelViewProjectionMatrix * inPosition;
}
