#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// What each drawn copy of a mesh carries in an instanced draw.
// Every vertex fetches these, so they are kept small: an affine model matrix as three rows, and
// the material's swatch colours as bytes (red in the lowest byte).
struct InstanceData {
    float modelRows[12];
    float color[4];
    float uvTransform[4]; // offset x, y, scale x, y
    std::uint32_t swatches[4];
};

// Points attributes 4..9 of the bound vertex array at an instance buffer, starting at a byte
// offset (GL 3.3 has no base instance, so each instanced draw re-points them).
inline void bindInstanceAttributes(GLuint buffer, std::size_t byteOffset = 0) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const std::size_t offsets[5] = {offsetof(InstanceData, modelRows),
                                    offsetof(InstanceData, modelRows) + 4 * sizeof(float),
                                    offsetof(InstanceData, modelRows) + 8 * sizeof(float),
                                    offsetof(InstanceData, color), offsetof(InstanceData, uvTransform)};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + offsets[i]));
        glVertexAttribDivisor(4 + i, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribIPointer(9, 4, GL_UNSIGNED_INT, stride,
                           reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, swatches)));
    glVertexAttribDivisor(9, 1);
}

} // namespace platform
