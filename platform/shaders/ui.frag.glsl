#version 330 core
// Output is premultiplied alpha.
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vBorder;
flat in vec4 vParams;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    float mode = vParams.w;
    if (mode < 0.5) {
        float d = roundedBox(vLocal, vHalf, vParams.x);
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        float inner = vParams.y > 0.0 ? clamp(0.5 - (d + vParams.y), 0.0, 1.0) : 1.0;
        vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a) * inner + vec4(vBorder.rgb * vBorder.a, vBorder.a) * (1.0 - inner);
        fragColor = fill * coverage;
    } else if (mode < 1.5) {
        float d = roundedBox(vLocal, vHalf, vParams.x);
        float s = max(vParams.z, 0.5);
        float a = vColor.a * (1.0 - smoothstep(-s, s, d));
        fragColor = vec4(vColor.rgb * a, a);
    } else if (mode < 2.5) {
        vec4 t = texture(uImage, vUv) * vColor;
        fragColor = vec4(t.rgb * t.a, t.a);
    } else {
        float a = texture(uGlyphs, vUv).r * vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
    }
}
