in float vFog;
#if SHADOWED
in vec3 vShadow;
flat in vec3 vShadowOffset;
flat in float vReceives;
#endif
#if TEXTURED
in vec2 vUv;
#endif
flat in vec3 vAmbient;
flat in vec3 vDirect;
flat in float vAlpha;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float visibility = 1.0;
#if SHADOWED
    vec3 p = vShadow + vShadowOffset;
    if (vReceives > 0.5 && p.z < 1.0) {
        // One bilinear compare (four texels weighed): on a software rasteriser each texture read
        // costs about as much as the rest of the pixel, so there is no second.
        float lit = texture(uShadowMap, p);
        vec2 edge = min(p.xy, 1.0 - p.xy);
        float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
        visibility = 1.0 - uShadowStrength * (1.0 - lit) * fade;
    }
#endif
    vec3 color = vAmbient + vDirect * visibility;
    float alpha = vAlpha;
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    color *= texel.rgb;
    alpha *= texel.a;
#endif
    fragColor = vec4(mix(color, uFogColor, vFog), alpha);
}
