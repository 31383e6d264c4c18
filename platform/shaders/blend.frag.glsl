#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 c;
    if (vMode < 0.5) c = texture(uTexture, vUv) * vColor;
    else if (vMode < 1.5) c = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    else if (vMode < 2.5) c = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0))));
    else if (vMode < 3.5) c = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 1.0, abs(vUv.x * 2.0 - 1.0))) * (1.0 - smoothstep(0.6, 1.0, abs(vUv.y * 2.0 - 1.0))));
    else {
        // A contact shadow: darkest under the middle, fading to nothing at the rim.
        float r2 = min(dot(vUv * 2.0 - 1.0, vUv * 2.0 - 1.0), 1.0);
        c = vec4(vColor.rgb, vColor.a * (1.0 - r2) * (1.0 - r2));
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
