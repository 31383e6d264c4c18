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
uniform mat4 uViewProjection;
uniform mat4 uShadowFromWorld;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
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
    vAlbedo = aColor * aTint;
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
