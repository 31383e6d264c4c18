in vec3 vWorld;
in float vFog;
#if SHADOWED
in vec3 vShadow;
#endif
#if TEXTURED
in vec2 vUv;
#endif
flat in vec4 vAlbedo;
// Receives shadows, unlit: set per draw (instances are grouped by them), so no vertex carries them.
uniform vec2 uFlags;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowFromWorld;   // world to shadow map texture space (orthographic light)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 albedo = vAlbedo * texture(uTexture, vUv);
#else
    vec4 albedo = vAlbedo;
#endif
    vec3 light = vec3(1.0);
    if (uFlags.y < 0.5) {
        // The facet's own normal: screen up x screen right faces the viewer in this left-handed view.
        vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
        float ndl = max(dot(n, uToLight), 0.0);
        float visibility = 1.0;
#if SHADOWED
        if (uFlags.x > 0.5 && ndl > 0.0) {
            // Offset along the normal so a surface never shadows itself.
            vec3 p = vShadow + mat3(uShadowFromWorld) * (0.02 * n);
            if (p.z < 1.0) {
                // One bilinear compare (four texels weighed): on a software rasteriser each texture
                // read costs about as much as the rest of the pixel, so there is no second.
                float lit = texture(uShadowMap, p);
                vec2 edge = min(p.xy, 1.0 - p.xy);
                float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
                visibility = 1.0 - uShadowStrength * (1.0 - lit) * fade;
            }
        }
#endif
        light = uAmbient * (0.9 + 0.1 * n.y) + uLightColor * (ndl * visibility);
    }
    vec3 color = albedo.rgb * light;
    fragColor = vec4(mix(color, uFogColor, vFog), albedo.a);
}
