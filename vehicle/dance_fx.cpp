// DanceFx: data in, then the show.
#include "vehicle/dance_fx.h"

using namespace engine;

namespace {
// SetData only stores the vehicle index and the dancing point, so it has to come before ShowFx,
// which places and switches on everything. An index outside a list gives null here, and that
// figure or bike is simply left out.
GameObject* Entry(const std::vector<GameObject*>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[index] : nullptr;
}
}  // namespace

void DanceFx::SetData(int Player, GameObject* levelDancingPoint) {
    currentPlayer = Player;
    currentLevel = levelDancingPoint;
}

void DanceFx::ShowFx() {
    if (currentLevel) {
        // Parenting without keeping the world pose, then zeroing the local one, puts this object
        // exactly on the point.
        gameObject()->SetParent(currentLevel, false);
        transform().SetLocalPosition(Vec3::zero());
        transform().SetLocalRotation(Quat::identity());
    }
    if (GameObject* rider = Entry(players, currentPlayer)) {
        if (auto* animator = rider->GetComponentInChildren<Animator>(true))
            animator->runtimeAnimatorController = danceAnimator;
        rider->SetActive(true);
    }
    if (GameObject* bike = Entry(bikes, currentPlayer)) bike->SetActive(true);
    if (humpty) humpty->SetActive(true);
    if (fxCamera) fxCamera->SetActive(true);
}
