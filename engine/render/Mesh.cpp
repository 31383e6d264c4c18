#include "engine/render/Mesh.hpp"

namespace eng {

const Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        bounds_ = Bounds{};
        for (const Vertex& v : vertices) bounds_.add(v.position);
        boundsVersion_ = version_;
    }
    return bounds_;
}

} // namespace eng
