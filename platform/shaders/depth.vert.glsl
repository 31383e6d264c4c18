#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModelRow0;
layout(location = 5) in vec4 aModelRow1;
layout(location = 6) in vec4 aModelRow2;
uniform mat4 uViewProjection;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p), 1.0);
}
