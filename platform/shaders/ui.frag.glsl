// Output is premultiplied alpha. Two programs, so no pixel pays for the other's work: SHAPES
// (rounded rects with their borders, and their soft shadows, worked out as distances) and
// images (sprites and glyphs: one texture read).
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vBorder;
flat in vec4 vParams;
out vec4 fragColor;
#if SHAPES
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    float d = roundedBox(vLocal, vHalf, vParams.x);
    if (vParams.w < 0.5) {
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        float inner = vParams.y > 0.0 ? clamp(0.5 - (d + vParams.y), 0.0, 1.0) : 1.0;
        vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a) * inner + vec4(vBorder.rgb * vBorder.a, vBorder.a) * (1.0 - inner);
        fragColor = fill * coverage;
    } else {
        float s = max(vParams.z, 0.5);
        float a = vColor.a * (1.0 - smoothstep(-s, s, d));
        fragColor = vec4(vColor.rgb * a, a);
    }
}
#else
uniform sampler2D uImage;
uniform float uGlyphs; // the image is the glyph atlas: coverage in red
void main() {
    vec4 t = texture(uImage, vUv);
    t = (uGlyphs > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t) * vColor;
    t.rgb = mix(t.rgb, vBorder.rgb, vBorder.a); // a veil over the window, laid over this sprite
    fragColor = vec4(t.rgb * t.a, t.a);
}
#endif
