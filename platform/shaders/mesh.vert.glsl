// Flat shading: the facet's normal and its light are worked out per pixel (vertices need no
// normals to fetch). What varies linearly over a facet is done here instead and interpolated:
// the shadow-map position (the light is orthographic, so it is exact) and the fog (distance
// varies too little across one facet for the eye to tell).
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModelRow0;
layout(location = 5) in vec4 aModelRow1;
layout(location = 6) in vec4 aModelRow2;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in uvec4 aSwatches; // the colour each swatch key stands for, as RGBA bytes
uniform mat4 uViewProjection;
uniform mat4 uShadowFromWorld;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform vec3 uSwatchKeys[4];
out vec3 vWorld;
out float vFog;
#if SHADOWED
out vec3 vShadow;
#endif
#if TEXTURED
out vec2 vUv;
#endif
flat out vec4 vAlbedo;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p));
    // A vertex painted in a swatch key takes the colour this copy gives that key.
    vec4 color = aColor;
    for (int i = 0; i < 4; ++i) {
        if (all(lessThan(abs(aColor.rgb - uSwatchKeys[i]), vec3(0.5 / 255.0)))) {
            uint c = aSwatches[i];
            color = vec4(uvec4(c, c >> 8u, c >> 16u, c >> 24u) & 0xFFu) / 255.0 * vec4(1.0, 1.0, 1.0, aColor.a);
        }
    }
    vAlbedo = color * aTint;
#if TEXTURED
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
#if SHADOWED
    vShadow = (uShadowFromWorld * vec4(vWorld, 1.0)).xyz;
#endif
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vFog = fog * fog;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
