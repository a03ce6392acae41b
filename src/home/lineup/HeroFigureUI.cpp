#include "home/lineup/HeroFigureUI.h"

#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace quorvel::home {

namespace {
constexpr std::array<const char*, 4> kMainHeroes = {"archer", "knight", "icepriest", "crimson"};
constexpr std::array<const char*, 9> kAllies = {"elf", "monk",  "icemage", "whitemage", "firemage",
                                                "ent", "giant", "dragon",  "seraph"};
}  // namespace

std::string HeroFigureUI::SkeletonName(int charID, bool ally) {
    const size_t i = static_cast<size_t>(charID - 1);
    if (charID < 1) return "";
    if (ally) return i < kAllies.size() ? kAllies[i] : "";
    return i < kMainHeroes.size() ? kMainHeroes[i] : "";
}

void HeroFigureUI::Awake() {
    Graphic::Awake();
    raycastTarget = false;
    EnsureFigure();
}

void HeroFigureUI::EnsureFigure() {
    if (figure_) return;
    engine::GameObject* holder = engine::GameObject::Create("Figure", gameObject());
    auto* sk = holder->AddComponent<engine::SkeletonRenderer>();
    // The canvas draws it; the scene's own drawing pass must not.
    sk->SetEnabled(false);
    figure_ = engine::Ref<engine::SkeletonRenderer>(sk);
}

engine::GameObject* HeroFigureUI::figureObject() const {
    engine::SkeletonRenderer* sk = figure_.get();
    return sk && !current_.empty() ? sk->gameObject() : nullptr;
}

void HeroFigureUI::SetHero(const data::CharacterModel* hero, bool ally) {
    const std::string name = hero ? SkeletonName(hero->charID, ally) : "";
    if (name == current_) return;
    current_ = name;
    height_ = 0;
    EnsureFigure();
    engine::SkeletonRenderer* sk = figure_.get();
    if (!sk || name.empty()) return;
    if (!sk->Load("skeletons/heroes/" + name + "/" + name)) {
        current_.clear();
        return;
    }
    sk->SetAnimation("Idle", true);
    const engine::Bounds b = sk->skeleton().GetBounds();
    height_ = b.empty ? 0 : b.max.y - b.min.y;
    centerX_ = b.empty ? 0 : b.center().x;
    bottom_ = b.empty ? 0 : b.min.y;
}

void HeroFigureUI::Update() {
    if (engine::SkeletonRenderer* sk = figure_.get(); sk && !current_.empty()) sk->Step(engine::Time::deltaTime());
}

void HeroFigureUI::DrawGraphic(engine::ui::UiDrawContext& ctx) {
    engine::SkeletonRenderer* sk = figure_.get();
    if (!sk || current_.empty() || !sk->valid()) return;
    engine::ui::RectTransform* rt = rectTransform();
    const engine::ui::UiRect r = rt->rect();
    if (r.height <= 0) return;
    const float units = height_ > 1 ? height_ : 200.0f;
    const float k = r.height / units * scale;
    // Feet on the middle of the bottom edge, in this element's own space.
    engine::Transform& t = sk->gameObject()->transform();
    t.localPosition = {r.center().x - centerX_ * k, -r.y + bottom_ * k, 0};
    t.localScale = {k, k, 1};
    sk->tint = ctx.Tint(drawnColor());
    sk->Draw(*ctx.backend, engine::View::Canvas());
}

}  // namespace quorvel::home
