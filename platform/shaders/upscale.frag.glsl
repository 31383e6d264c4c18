#version 330 core
// The 3D view, drawn smaller, stretched over the window, under a veil the UI lays over the whole
// window (a dialog's dimmed backdrop), folded in here instead of blended over every pixel again.
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uVeil; // its colour, and how much it covers
out vec4 fragColor;
void main() { fragColor = vec4(mix(texture(uScene, vUv).rgb, uVeil.rgb, uVeil.a), 1.0); }
