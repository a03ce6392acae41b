// World values kept between calls follow every change of the locals, of an
// ancestor and of the parent, and match what a fresh computation gives.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The world position worked out from scratch, the way the transform does.
Vector3 Fresh(const GameObject* g, Vector3 p) {
    for (; g; g = g->parent()) {
        const Transform& t = g->transform();
        const float r = t.localRotation * 3.14159265358979323846f / 180.0f;
        const float sx = p.x * t.localScale.x, sy = p.y * t.localScale.y;
        p = {sx * std::cos(r) - sy * std::sin(r) + t.localPosition.x,
             sx * std::sin(r) + sy * std::cos(r) + t.localPosition.y, p.z * t.localScale.z + t.localPosition.z};
    }
    return p;
}

TEST(KeptWorldValues, FollowLocalsAncestorsAndParents) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    GameObject* other = GameObject::Create("other");
    other->transform().localPosition = {100, -50, 0};
    c->transform().localPosition = {3, 4, 0};
    b->transform().localPosition = {10, 0, 0};
    auto check = [&](const char* step) {
        EXPECT_EQ(c->transform().position(), c->parent()->transform().TransformPoint(c->transform().localPosition))
            << step;
        const Vector3 fresh = Fresh(c->parent(), c->transform().localPosition);
        EXPECT_EQ(c->transform().position(), fresh) << step;
    };
    check("first read");
    const Vector3 first = c->transform().position();
    EXPECT_EQ(c->transform().position(), first) << "a second read keeps the value";

    a->transform().localRotation = 90;  // the grandparent turns
    check("grandparent turned");
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-5f);
    b->transform().localScale = {2, 3, 1};  // the parent scales
    check("parent scaled");
    EXPECT_EQ(c->transform().lossyScale(), (Vector3{2, 3, 1}));
    c->transform().localPosition.x = -7;  // one field written in place
    check("own field");
    a->transform().localRotation = -0.0f;
    check("minus zero");
    c->SetParent(other, false);  // a new parent
    check("new parent");
    EXPECT_EQ(c->transform().rotation(), 0);
    EXPECT_EQ(c->transform().lossyScale(), Vector3::One());
    other->transform().localPosition = {0, 0, 0};
    check("new parent moved");
    c->SetParent(nullptr, true);  // a root keeps its world place
    EXPECT_EQ(c->transform().position(), Fresh(c->parent(), c->transform().localPosition));
}

TEST(KeptWorldValues, RectFollowsAncestorSizes) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    auto* r0 = root->AddComponent<ui::RectTransform>();
    r0->sizeDelta = {400, 300};
    GameObject* mid = GameObject::Create("mid", root);
    auto* r1 = mid->AddComponent<ui::RectTransform>();
    r1->Stretch(10, 20, 30, 40);
    GameObject* leaf = GameObject::Create("leaf", mid);
    auto* r2 = leaf->AddComponent<ui::RectTransform>();
    r2->SetAnchors({0, 0}, {0.5f, 1});
    r2->sizeDelta = {0, 0};
    EXPECT_EQ(r2->rect().size(), (Vector2{180, 240}));
    r0->sizeDelta = {600, 300};  // the top grows: both below follow
    EXPECT_EQ(r1->rect().size(), (Vector2{560, 240}));
    EXPECT_EQ(r2->rect().size(), (Vector2{280, 240}));
    r2->pivot = {0, 0};
    EXPECT_EQ(r2->rect().x, 0);
    // A layout pass settles what it has laid out; outside it, changes count at once.
    {
        ui::RectTransform::LayoutPass pass;
        r0->Apply();
        r0->Settle();
        EXPECT_EQ(r2->rect().size(), (Vector2{280, 240}));
    }
    r0->sizeDelta = {200, 300};
    EXPECT_EQ(r2->rect().size(), (Vector2{80, 240}));
    leaf->SetParent(root, false);  // a new parent
    EXPECT_EQ(r2->rect().size(), (Vector2{100, 300}));
}

}  // namespace
