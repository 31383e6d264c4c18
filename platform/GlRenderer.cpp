#include "platform/GlRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "platform/GlyphTexture.hpp"
#include "platform/GpuMeshCache.hpp"
#include "platform/GpuTextureCache.hpp"
#include "platform/Shaders.hpp"
#include "platform/Typesetter.hpp"

namespace platform {

namespace {
// A mesh and its coarser copies, each of which is uploaded on its own.
template <class Handles>
void addEveryDetail(const std::shared_ptr<const eng::Mesh>& mesh, Handles& out) {
    for (std::shared_ptr<const eng::Mesh> m = mesh; m; m = m->coarse) out.push_back(m);
}

// Every mesh of the scene's objects, shown or hidden, with its coarser copies.
template <class Handles>
void addSceneMeshes(const eng::World& world, const eng::Scene& scene, Handles& out) {
    for (const eng::Object* o : world.objectsOf(scene))
        for (const eng::MeshRenderer* r : o->getComponents<eng::MeshRenderer>())
            if (r->mesh) addEveryDetail(r->mesh, out);
}
} // namespace

GlRenderer::GlRenderer(std::shared_ptr<Typesetter> text)
    : text_(std::move(text)), textures_(std::make_unique<GpuTextureCache>()),
      glyphs_(std::make_unique<GlyphTexture>(text_->atlas)), meshes_(std::make_unique<GpuMeshCache>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_, *textures_, *text_, *glyphs_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *text_)),
      upscale_(shaders::upscale_vert, shaders::upscale_frag, "upscale") {
    glGenVertexArrays(1, &upscaleVao_); // the pass's one triangle comes from gl_VertexID
}

GlRenderer::~GlRenderer() {
    if (upscaleVao_) glDeleteVertexArrays(1, &upscaleVao_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
}

bool GlRenderer::softwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

bool GlRenderer::bindSceneTarget(int width, int height) {
    if (width != sceneTargetWidth_ || height != sceneTargetHeight_) {
        if (!sceneFbo_) {
            glGenFramebuffers(1, &sceneFbo_);
            glGenTextures(1, &sceneColor_);
            glGenRenderbuffers(1, &sceneDepth_);
        }
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            eng::log().warning("The 3D view is drawn at full resolution: its smaller target cannot be made here");
            sceneScale = 1.0f;
            return false;
        }
        sceneTargetWidth_ = width;
        sceneTargetHeight_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return true;
}

void GlRenderer::renderFrame(eng::World& world, eng::Vec2 size, const std::vector<const eng::UiDrawList*>& extraUi,
                             bool continuous) {
    ++frame_;
    // A new scene: what the old one alone drew goes, and the new one's meshes go up, before the
    // driver needs memory for the frame's own work.
    const bool sceneChanged = world.sceneActivations() != sceneActivations_;
    if (sceneChanged) {
        sceneActivations_ = world.sceneActivations();
        dropWhatNoSceneUses(world);
    }
    if (text_->atlas.nearlyFull()) text_->atlas.reset();
    eng::UiSystem* uiSystem = world.system<eng::UiSystem>();
    const std::vector<const eng::UiDrawList*> lists = uiLists(uiSystem, extraUi);
    // Behind an opaque full-screen panel (a loading screen) the 3D view would be drawn for nothing,
    // and so would the shadow map; both catch up on the first frame the panel is gone.
    const Cover cover = uiCover(lists, size);
    sceneHidden_ = cover.found();
    VeilFold fold;

    const auto clear = [](int width, int height, const eng::Color& color) {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(size.x * sceneScale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(size.y * sceneScale)));
    sceneSize_ = size;
    const bool halfSize = sceneScale < 1.0f && sceneWidth < width;
    if (sceneHidden_) {
        // The covering panel is one flat colour over every pixel: the clear paints it.
        clear(width, height, lists[cover.list]->commands[cover.command].color);
        const eng::Vec2 viewSize = halfSize ? eng::Vec2(sceneWidth, sceneHeight) : size;
        scene_->skipFrame(world, viewSize, frame_, sceneChanged && continuous);
        glViewport(0, 0, width, height);
    } else if (halfSize && bindSceneTarget(sceneWidth, sceneHeight)) {
        // The view is drawn small, then stretched over the whole window (which it fills, so the
        // window needs no clear of its own); the UI goes on top at full resolution.
        sceneSize_ = {static_cast<float>(sceneWidth), static_cast<float>(sceneHeight)};
        clear(sceneWidth, sceneHeight, clearColor);
        scene_->render(world, sceneSize_, frame_);
        fold = foldVeil(lists, size);
        upscaleScene(width, height, fold.veiled.veil, largestOpaqueArea(lists, size));
        glFlush(); // the rasteriser fills the 3D view while the UI is laid out
    } else {
        clear(width, height, clearColor);
        scene_->render(world, size, frame_);
        glFlush();
    }

    const eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>();
    // Widgets under a full-window panel (the menu under the loading screen) would be drawn unseen,
    // and the panel itself is the clear.
    for (std::size_t l = cover.found() ? cover.list : 0; l < lists.size(); ++l) {
        // Lists under the folded veil are drawn with it laid over them; the veil itself is not drawn.
        Veiled veiled;
        if (l < fold.list) veiled.veil = fold.veiled.veil;
        if (l == fold.list) veiled = fold.veiled;
        ui_->draw(*lists[l], size, *glyphs_, frame_, atlas, veiled, l == cover.list ? cover.command + 1 : 0);
    }
    veilsFolded_ = static_cast<int>(fold.veiled.veils);
    glDisable(GL_BLEND);
    if (continuous && !sceneHidden_) scene_->prepareNextFrame(world, sceneSize_, frame_);
    glViewport(0, 0, width, height);

    if (sceneHidden_) uploadWhileCovered(world);
    if (!sceneChanged && frame_ % 120 == 0) {
        meshes_->collectGarbage(frame_);
        textures_->collectGarbage(frame_);
    }
}

GlRenderer::VeilFold GlRenderer::foldVeil(const std::vector<const eng::UiDrawList*>& lists, eng::Vec2 size) {
    VeilFold fold;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        const auto& commands = lists[l]->commands;
        const auto first = std::find_if(commands.begin(), commands.end(),
                                        [size](const eng::UiDrawCommand& c) { return veilsScreen(c, size); });
        if (first == commands.end()) continue;
        // The first veil, and the veils right after it, as one layer.
        fold.list = l;
        fold.veiled.veilAt = static_cast<std::size_t>(first - commands.begin());
        eng::Color premultiplied{0, 0, 0, 0};
        for (auto c = first; c != commands.end() && veilsScreen(*c, size); ++c) {
            const float a = c->color.a;
            premultiplied = {c->color.r * a + premultiplied.r * (1 - a), c->color.g * a + premultiplied.g * (1 - a),
                             c->color.b * a + premultiplied.b * (1 - a), a + premultiplied.a * (1 - a)};
            ++fold.veiled.veils;
        }
        const float a = std::max(premultiplied.a, 1e-6f);
        fold.veiled.veil = {premultiplied.r / a, premultiplied.g / a, premultiplied.b / a, premultiplied.a};
        return fold;
    }
    return fold;
}

void GlRenderer::upscaleScene(int width, int height, const eng::Color& veil, const eng::UiRect& skip) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    upscale_.use();
    glUniform1i(upscale_.uniform("uScene"), 0);
    glUniform4f(upscale_.uniform("uVeil"), veil.r, veil.g, veil.b, veil.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glBindVertexArray(upscaleVao_);
    // Every stretched pixel costs about as much as a lit one on a software rasteriser; those under
    // an opaque panel would only be painted over, so the view goes around it, in up to four bands.
    const int left = std::clamp(static_cast<int>(std::ceil(skip.x)), 0, width);
    const int right = std::clamp(static_cast<int>(std::floor(skip.x + skip.w)), left, width);
    const int top = std::clamp(static_cast<int>(std::ceil(skip.y)), 0, height);
    const int bottom = std::clamp(static_cast<int>(std::floor(skip.y + skip.h)), top, height);
    if (right <= left || bottom <= top) {
        glDisable(GL_SCISSOR_TEST);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glEnable(GL_SCISSOR_TEST);
        const eng::UiRect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
        const eng::UiRect hole{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                               static_cast<float>(bottom - top)};
        for (const eng::UiRect& band : window.around(hole)) {
            // Whole pixels (the hole's edges are); scissors count y from the bottom.
            const auto x = static_cast<int>(band.x), y = static_cast<int>(band.y);
            const auto w = static_cast<int>(band.w), h = static_cast<int>(band.h);
            if (w <= 0 || h <= 0) continue;
            glScissor(x, height - y - h, w, h);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

eng::UiRect GlRenderer::opaqueArea(const eng::UiDrawCommand& c) {
    if (c.kind != eng::UiDrawCommand::Kind::Rect || c.color.a < 1.0f || c.rotationDegrees != 0) return {};
    // The corners' rounding and the pixel of soft edge around every rect show what is behind, and
    // so may a border (drawn inside the rect, in a colour of its own).
    const float inset = std::max(c.cornerRadius, 0.0f) + std::max(c.borderWidth, 0.0f) + 1.0f;
    float x0 = c.rect.x + inset, y0 = c.rect.y + inset, x1 = c.rect.x + c.rect.w - inset,
          y1 = c.rect.y + c.rect.h - inset;
    if (c.clipped) {
        x0 = std::max(x0, c.clip.x);
        y0 = std::max(y0, c.clip.y);
        x1 = std::min(x1, c.clip.x + c.clip.w);
        y1 = std::min(y1, c.clip.y + c.clip.h);
    }
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::UiRect GlRenderer::largestOpaqueArea(const std::vector<const eng::UiDrawList*>& lists, eng::Vec2 size) {
    eng::UiRect largest;
    float largestArea = 0;
    for (const eng::UiDrawList* list : lists)
        for (const eng::UiDrawCommand& c : list->commands) {
            eng::UiRect r = opaqueArea(c);
            const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
            const float x1 = std::min(r.x + r.w, size.x), y1 = std::min(r.y + r.h, size.y);
            const float area = std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0);
            if (area > largestArea) {
                largestArea = area;
                largest = {x0, y0, x1 - x0, y1 - y0};
            }
        }
    return largest;
}

bool GlRenderer::veilsScreen(const eng::UiDrawCommand& c, eng::Vec2 size) {
    if (c.color.a >= 1.0f || (c.shadowSoftness > 0 && c.shadowColor.a > 0)) return false;
    eng::UiDrawCommand opaque = c;
    opaque.color.a = 1.0f;
    return coversScreen(opaque, size);
}

bool GlRenderer::coversScreen(const eng::UiDrawCommand& c, eng::Vec2 size) {
    if (c.kind != eng::UiDrawCommand::Kind::Rect || c.color.a < 1.0f || c.borderWidth > 0 || c.rotationDegrees != 0)
        return false;
    // A rounded corner shows what is behind it; it is safe when even the rect inset by the radius covers.
    const eng::UiRect inner{c.rect.x + c.cornerRadius, c.rect.y + c.cornerRadius, c.rect.w - 2 * c.cornerRadius,
                            c.rect.h - 2 * c.cornerRadius};
    const auto covers = [size](const eng::UiRect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= size.x && r.y + r.h >= size.y;
    };
    const bool cornersOff = c.cornerRadius <= 0 || covers(inner);
    return covers(c.rect) && cornersOff && (!c.clipped || covers(c.clip));
}

std::vector<const eng::UiDrawList*> GlRenderer::uiLists(eng::UiSystem* ui,
                                                        const std::vector<const eng::UiDrawList*>& extraUi) {
    std::vector<const eng::UiDrawList*> lists;
    if (ui) {
        for (const eng::UiDrawList& list : ui->drawLists()) lists.push_back(&list);
        lists.push_back(&ui->guiDrawList());
    }
    for (const eng::UiDrawList* list : extraUi)
        if (list) lists.push_back(list);
    return lists;
}

GlRenderer::Cover GlRenderer::uiCover(const std::vector<const eng::UiDrawList*>& lists, eng::Vec2 size) {
    for (std::size_t l = lists.size(); l-- > 0;) {
        const auto& commands = lists[l]->commands;
        for (std::size_t i = commands.size(); i-- > 0;)
            if (coversScreen(commands[i], size)) return {l, i};
    }
    return {};
}

std::size_t GlRenderer::gpuMeshCount() const { return meshes_->size(); }
std::size_t GlRenderer::gpuTextureCount() const { return textures_->size(); }

void GlRenderer::dropWhatNoSceneUses(eng::World& world) {
    // Headless runs draw only their screenshot frames, too few for the frame-count trim above;
    // a scene change is the moment when most of what the caches hold stops being used.
    eng::RenderRegistry& registry = eng::RenderRegistry::of(world);
    std::unordered_set<const eng::Mesh*> meshes;
    std::unordered_set<const void*> textures;
    std::vector<std::shared_ptr<const eng::Mesh>> uploadNow;
    for (const eng::MeshRenderer* r : registry.meshes()) {
        if (r->mesh) {
            meshes.insert(r->mesh.get());
            for (const eng::Mesh* m = r->mesh->coarse.get(); m; m = m->coarse.get()) meshes.insert(m);
            if (meshes_->freeCpuCopies) addEveryDetail(r->mesh, uploadNow);
        }
        if (r->material.texture) textures.insert(r->material.texture.get());
    }
    for (const eng::SpriteRenderer* s : registry.sprites())
        if (s->texture) textures.insert(s->texture.get());
    if (const eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>()) textures.insert(atlas);
    meshes_->keepOnly(meshes);
    textures_->keepOnly(textures);
    // Meshes that give up their CPU copy do so once uploaded, and a scene's first frames draw
    // only some of them (far dogs as their coarse copies): all go up now, each CPU copy freed
    // before the next is uploaded, so the driver's copies reuse that memory.
    if (meshes_->freeCpuCopies) {
        // Hidden parts too (a kennel's other beds, the food in a bowl): their CPU copies go now
        // rather than staying for as long as they are not shown.
        if (const eng::Scene* active = world.activeScene()) addSceneMeshes(world, *active, uploadNow);
    }
    // Behind a loading panel most of them went up already (see uploadWhileCovered).
    for (const auto& mesh : uploadNow) meshes_->get(mesh, frame_);
    // The sprites the new scene painted go up with its meshes, not on the first frame showing them.
    if (const eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>()) textures_->get(*atlas, frame_);
    pendingUploads_.clear();
    waitingScene_ = nullptr;
    trimFreedCopies();
}

void GlRenderer::trimFreedCopies() {
#if defined(__GLIBC__)
    // The freed CPU copies lie between what the scene's build left behind, where the allocator
    // would keep them; handing them back lowers the process's peak by what they held.
    malloc_trim(0);
#endif
}

void GlRenderer::uploadWhileCovered(eng::World& world) {
    if (!meshes_->freeCpuCopies) return;
    const eng::Scene* waiting = world.sceneWaitingToActivate();
    if (!waiting) return;
    if (waiting != waitingScene_) {
        waitingScene_ = waiting;
        pendingUploads_.clear();
        addSceneMeshes(world, *waiting, pendingUploads_);
    }
    if (pendingUploads_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    while (!pendingUploads_.empty() && std::chrono::steady_clock::now() - start < kUploadBudget) {
        if (const std::shared_ptr<const eng::Mesh> mesh = pendingUploads_.back().lock()) meshes_->get(mesh, frame_);
        pendingUploads_.pop_back();
    }
    if (pendingUploads_.empty()) trimFreedCopies();
}

Image GlRenderer::readPixels(eng::Vec2 size) const {
    Image image;
    image.width = static_cast<int>(size.x);
    image.height = static_cast<int>(size.y);
    if (image.width <= 0 || image.height <= 0) return image;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(image.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL rows start at the bottom.
    image.pixels.resize(flipped.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)),
                    row, image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return image;
}

} // namespace platform
