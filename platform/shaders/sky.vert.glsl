#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aDirection;
out vec3 vDirection;
void main() { vDirection = aDirection; gl_Position = vec4(aPosition, 1.0, 1.0); }
