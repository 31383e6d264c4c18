/*
 * Runs a Box2D world beside the scene. Bodies and colliders that are enabled are only listed at
 * first; attachPending creates their Box2D counterparts at the start of the next fixed step or
 * query. A null body_ or fixture_ marks one still waiting, and Box2D's user data points back to
 * the component. After stepping, fixedStep copies positions to the transforms and only then
 * delivers the queued touches, so handlers run outside Box2D's step and find the objects already
 * moved.
 */
#include "engine/physics2d/Physics2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>

#include "engine/core/World.hpp"
#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"

namespace eng {

namespace {

// Solver passes per step; higher counts make contacts and stacks firmer at more cost.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Holds for the fixtures made in attachPending, which stores the collider's address in each.
Collider2D* colliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

b2BodyType toB2(Body2D::Type type) {
    switch (type) {
    case Body2D::Type::Static: return b2_staticBody;
    case Body2D::Type::Kinematic: return b2_kinematicBody;
    case Body2D::Type::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool inMask(const Collider2D& c, LayerMask mask) { return (Layers::bit(c.object().layer()) & mask) != 0; }

} // namespace

// Box2D reports touches from inside its step, where nothing may change; they are queued and
// handed to the bodies once the step is over.
class Physics2D::ContactQueue final : public b2ContactListener {
public:
    explicit ContactQueue(std::vector<Report>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Sensor contacts have no manifold points, and Box2D then leaves the world manifold
        // unfilled, so its values must not be read.
        const bool hasPoint = contact->GetManifold()->pointCount > 0;
        out_.push_back({true, colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()),
                        hasPoint ? Vec2(manifold.points[0].x, manifold.points[0].y) : Vec2(0),
                        hasPoint ? Vec2(manifold.normal.x, manifold.normal.y) : Vec2(0)});
    }
    // Box2D also calls this when a touching body or fixture is destroyed, so reports can be queued
    // outside a step.
    void EndContact(b2Contact* contact) override {
        out_.push_back(
            {false, colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()), Vec2(0), Vec2(0)});
    }

private:
    std::vector<Report>& out_;
};

Physics2D& Physics2D::of(World& world) {
    if (auto* p = world.system<Physics2D>()) return *p;
    return world.addSystem<Physics2D>(world);
}

Physics2D::Physics2D(World& world)
    : world_(&world), world2d_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contacts_(std::make_unique<ContactQueue>(reports_)) {
    world2d_->SetContactListener(contacts_.get());
    // A default definition is a static body at the world origin; colliders without a Body2D hang
    // from it.
    b2BodyDef def;
    board_ = world2d_->CreateBody(&def);
}

// The world holds a bare pointer to the queue, so it is cleared before the members are destroyed.
Physics2D::~Physics2D() { world2d_->SetContactListener(nullptr); }

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = world2d_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 g) { world2d_->SetGravity({g.x, g.y}); }

void Physics2D::add(Body2D& body) {
    body.body_ = nullptr; // a copy of a template must not share the original's body
    bodies_.push_back(&body);
}

void Physics2D::remove(Body2D& body) {
    std::erase(bodies_, &body);
    // A body disabled before the first step or query was never given a Box2D counterpart.
    if (!body.body_) return;
    // Box2D frees the body's fixtures with it; its colliders wait for the body to come back.
    for (Collider2D* c : colliders_)
        if (c->fixture_ && c->fixture_->GetBody() == body.body_) c->fixture_ = nullptr;
    world2d_->DestroyBody(body.body_);
    body.body_ = nullptr;
}

void Physics2D::add(Collider2D& collider) {
    collider.fixture_ = nullptr;
    // Each enabling takes a new number, so a collider switched off and on sorts after the others.
    collider.order_ = nextOrder_++;
    colliders_.push_back(&collider);
}

void Physics2D::remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
    destroyFixture(collider);
}

void Physics2D::destroyFixture(Collider2D& collider) {
    // Null when the collider was never attached or its body was removed first, which keeps a
    // fixture from being freed twice.
    if (!collider.fixture_) return;
    collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
    collider.fixture_ = nullptr;
}

// Bodies come before colliders, so a shape enabled together with its body finds it in the same
// pass. Calling this again is cheap: whatever is already attached is skipped.
void Physics2D::attachPending() {
    for (Body2D* b : bodies_) {
        if (b->body_) continue;
        // These settings are read only here, when the Box2D body is made; changing the fields
        // later does not alter it until the body is enabled again.
        b2BodyDef def;
        def.type = toB2(b->type);
        const Vec3 at = b->transform().position();
        def.position.Set(at.x, at.y);
        def.angle = glm::radians(b->transform().eulerAngles().z);
        def.linearVelocity.Set(b->startVelocity.x, b->startVelocity.y);
        def.gravityScale = b->gravityScale;
        def.linearDamping = b->linearDamping;
        def.fixedRotation = b->fixedRotation;
        def.bullet = b->bullet;
        def.userData.pointer = reinterpret_cast<uintptr_t>(b);
        b->body_ = world2d_->CreateBody(&def);
    }
    for (Collider2D* c : colliders_) {
        if (c->fixture_) continue;
        b2Body* target = board_;
        // A body's position already places its shapes, so their offset stays zero. The board sits
        // at the origin, so its shapes carry the object's position instead; the object's rotation
        // is not applied to them.
        Vec2 origin{0};
        if (const Body2D* owner = c->object().getComponent<Body2D>()) {
            if (!owner->body_) continue; // disabled: the shape waits for its body
            target = owner->body_;
        } else {
            origin = Vec2(c->transform().position());
        }
        // When buildShape gives no shape, fixture_ stays null and the collider is tried again next
        // time.
        c->buildShape(origin, [&](const b2Shape& shape) {
            b2FixtureDef def;
            def.shape = &shape;
            def.density = c->density;
            def.friction = c->friction;
            def.restitution = c->restitution;
            def.isSensor = c->isSensor;
            def.userData.pointer = reinterpret_cast<uintptr_t>(c);
            // CreateFixture clones the shape, so the local one may go out of scope afterwards.
            c->fixture_ = target->CreateFixture(&def);
        });
    }
}

void Physics2D::fixedStep(World&, float dt) {
    attachPending();
    world2d_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Body2D* b : bodies_) {
        // A static body is never moved by the simulation, so its object keeps its own transform.
        if (!b->body_ || b->body_->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->body_->GetPosition();
        Transform& t = b->transform();
        // Box2D knows nothing of Z, so the object's depth is carried over.
        t.setPosition({p.x, p.y, t.position().z});
        if (!b->fixedRotation) t.setRotation(glm::angleAxis(b->body_->GetAngle(), Vec3(0, 0, 1)));
    }
    reportContacts();
}

void Physics2D::reportContacts() {
    // Handlers may enable or disable bodies, which queues further reports: those go out next step.
    std::vector<Report> batch;
    batch.swap(reports_);
    for (const Report& r : batch) {
        // Null when the collider was destroyed after the report was queued; the side that remains
        // is still told.
        Collider2D* a = r.a.get();
        Collider2D* b = r.b.get();
        // Both sides hear of the touch. Box2D's normal runs from A to B, so it is negated when B
        // is the receiver.
        const std::pair<Collider2D*, Collider2D*> sides[] = {{a, b}, {b, a}};
        for (const auto& [self, other] : sides) {
            if (!self) continue;
            Body2D* body = self->object().getComponent<Body2D>();
            // Colliders fixed to the board have no Body2D and so no events to raise.
            if (!body || !body->alive()) continue;
            const Contact2D contact{self, other, r.point, self == a ? r.normal : -r.normal};
            // A handler may destroy its own body; the Ref shows it, and the report then stops
            // before the other side.
            Ref<Body2D> keep(body);
            world_->guarded(*body, r.began ? "contactBegan" : "contactEnded",
                            [&] { (r.began ? body->contactBegan : body->contactEnded).raise(contact); });
            if (!keep) break;
        }
    }
}

std::vector<Collider2D*> Physics2D::pointQuery(Vec2 point, LayerMask mask) {
    // Lets colliders enabled since the last step be found without waiting for the next one.
    attachPending();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // The tree search matches bounding boxes only, so the shape itself has the last word.
            if (f->TestPoint(p)) hits.push_back(colliderOf(f));
            return true;
        }
    } query;
    query.p.Set(point.x, point.y);
    // Gives the search box a small extent around the point: 2 becomes 1.9999 to 2.0001.
    constexpr float kSlop = 1e-4f;
    b2AABB box;
    box.lowerBound.Set(point.x - kSlop, point.y - kSlop);
    box.upperBound.Set(point.x + kSlop, point.y + kSlop);
    world2d_->QueryAABB(&query, box);
    std::erase_if(query.hits, [mask](Collider2D* c) { return !inMask(*c, mask); });
    // The tree's order depends on its inner layout; sorting by registration keeps results stable.
    std::sort(query.hits.begin(), query.hits.end(), [](Collider2D* x, Collider2D* y) { return x->order_ < y->order_; });
    return query.hits;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask,
                                               bool hitSensors) {
    const float length = glm::length(direction);
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    attachPending();
    const Vec2 dir = direction / length;
    struct Cast final : b2RayCastCallback {
        LayerMask mask;
        bool sensors;
        std::optional<RaycastHit2D> best;
        float bestFraction = std::numeric_limits<float>::max();
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = colliderOf(f);
            if ((f->IsSensor() && !sensors) || !inMask(*c, mask) || c->object().layer() == Layers::kIgnoreRaycast)
                return -1; // not this one: go on as if it were not there
            if (fraction < bestFraction) {
                bestFraction = fraction;
                best = RaycastHit2D{c, {point.x, point.y}, {normal.x, normal.y}, 0};
            }
            // Returning the fraction shortens the ray to this hit, so Box2D goes on looking only
            // for nearer ones.
            return fraction;
        }
    } cast;
    cast.mask = mask;
    cast.sensors = hitSensors;
    const Vec2 end = origin + dir * maxDistance;
    world2d_->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    // dir has length 1, so the fraction scales straight to a distance: 0.25 of a maximum of 8 is
    // 2.
    if (cast.best) cast.best->distance = cast.bestFraction * maxDistance;
    return cast.best;
}

} // namespace eng
