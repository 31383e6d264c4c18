layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorder;
layout(location = 6) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalf;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vBorder;
flat out vec4 vParams;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
    vColor = aColor;
    vBorder = aBorder;
    vParams = aParams;
}
