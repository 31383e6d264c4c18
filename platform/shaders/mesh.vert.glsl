// Flat shading, lit per vertex: a triangle's last corner carries its facet's normal, so the light
// worked out there is the facet's own, handed to all its pixels unchanged (flat). What varies over a facet is interpolated: the shadow-map position (the light
// is orthographic, so it is exact) and the fog (distance varies too little across one facet for
// the eye to tell). Pixels are left only the shadow compare and the fog.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModelRow0;
layout(location = 5) in vec4 aModelRow1;
layout(location = 6) in vec4 aModelRow2;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in uvec4 aSwatches; // the colour each swatch key stands for, as RGBA bytes
// Receives shadows, unlit: set per draw (instances are grouped by them), so no vertex carries them.
uniform vec2 uFlags;
uniform mat4 uViewProjection;
uniform mat4 uShadowFromWorld; // world to shadow map texture space (orthographic light)
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform vec3 uSwatchKeys[4];
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out float vFog;
#if SHADOWED
out vec3 vShadow;
flat out vec3 vShadowOffset; // along the facet's normal, so a surface never shadows itself
flat out float vReceives;    // lit by the sun and receiving shadows
#endif
#if TEXTURED
out vec2 vUv;
#endif
flat out vec3 vAmbient; // the colour the facet has in shade
flat out vec3 vDirect;  // what the sun adds where it reaches
flat out float vAlpha;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p));
    // A vertex painted in a swatch key takes the colour this copy gives that key.
    vec4 color = aColor;
    for (int i = 0; i < 4; ++i) {
        if (all(lessThan(abs(aColor.rgb - uSwatchKeys[i]), vec3(0.5 / 255.0)))) {
            uint c = aSwatches[i];
            color = vec4(uvec4(c, c >> 8u, c >> 16u, c >> 24u) & 0xFFu) / 255.0 * vec4(1.0, 1.0, 1.0, aColor.a);
        }
    }
    vec4 albedo = color * aTint;
    vAlpha = albedo.a;
    // Normals go through the inverse transpose of the model matrix, whose rows these are.
    vec3 n = normalize(inverse(mat3(aModelRow0.xyz, aModelRow1.xyz, aModelRow2.xyz)) * aNormal);
    float ndl = max(dot(n, uToLight), 0.0);
    bool unlit = uFlags.y > 0.5;
    vAmbient = unlit ? albedo.rgb : albedo.rgb * uAmbient * (0.9 + 0.1 * n.y);
    vDirect = unlit ? vec3(0.0) : albedo.rgb * uLightColor * ndl;
#if TEXTURED
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
#if SHADOWED
    // Only the last corner carries the facet's normal, so what follows from it stays flat.
    vShadow = (uShadowFromWorld * vec4(world, 1.0)).xyz;
    vShadowOffset = mat3(uShadowFromWorld) * (0.02 * n);
    vReceives = !unlit && uFlags.x > 0.5 && ndl > 0.0 ? 1.0 : 0.0;
#endif
    float fog = clamp((distance(world, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vFog = fog * fog;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
