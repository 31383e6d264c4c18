#pragma once
#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

// Draws a mesh with its object's transform. Meshes are shared: many renderers may point at one
// (a copied template shares its mesh and gets its own material).
class MeshRenderer : public Clonable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> m, Material mat = {}) : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<Mesh> mesh;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    Bounds worldBounds() const override {
        return mesh ? mesh->bounds().transformed(transform().worldMatrix()) : Bounds{};
    }
};

} // namespace eng
