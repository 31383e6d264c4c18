#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColor = vec4(mix(uBottom, uTop, pow(t, 0.7)), 1.0);
}
