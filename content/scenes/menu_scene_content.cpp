// The menu scene's content.
#include "content/scenes/menu_scene_content.h"

#include "content/scenes/menu_layout.h"
#include "content/scenes/progress_defaults.h"
#include "content/scenes/promo_content.h"
#include "content/scenes/showroom.h"
#include "content/scenes/ui_palette.h"
#include "content/sounds/scene_sounds.h"
#include "menus/screens/menu_scene.h"
#include "platform/ui/canvas.h"

namespace scenes {

// Turns the scene options into a MenuSceneSetup, lets BuildMenuNavigator make the widget tree, and
// finishes that tree before the scene receives it. `menu` holds raw pointers into the tree, and
// the colouring, layout and showroom steps reach their widgets and models through it.
void BuildMenuScene(engine::Scene& scene, const GameScenesOptions& options) {
    MenuSceneSetup setup;
    setup.playerDataTemplate = ProgressStoreTemplate(options.defaultData);
    setup.adsManagerTemplate = AdServicesTemplate(options.adServices, options.offline, HouseAdvertPopup());
    setup.vehicles = static_cast<int>(options.defaultData.vehicles.size());
    setup.environments = static_cast<int>(options.defaultData.environments.size());
    setup.promoSpriteList = PromoSpriteList(options.promotedGames);
    for (const content::VehicleDefaults& v : options.defaultData.vehicles) setup.vehicleNames.push_back(v.name);
    for (const content::EnvironmentDefaults& e : options.defaultData.environments)
        setup.environmentNames.push_back(e.name);

    MenuScene menu;
    std::unique_ptr<engine::GameObject> root = BuildMenuNavigator(setup, menu);
    engine::GameObject* canvas = menu.main.root->parent();
    canvas->GetComponent<engine::Canvas>()->sortingOrder = kMenuSortingOrder;
    // Must run before LayOutMenus: it resets the colour of each text in the tree, so the gold and
    // green set there for captions and prices would be lost if it ran later.
    DressTree(*canvas);
    LayOutMenus(menu);
    canvas->AddComponent<PictureColours>();
    BuildShowroom(*menu.garage.exitPoint->parent(), menu.garage.models);
    sounds::AddMenuSounds(*canvas);

    // Only ownership moves here, so the pointers in `menu` still hold for the copy given to
    // menuOut.
    scene.Add(std::move(root));
    if (options.menuOut) *options.menuOut = menu;
}

}  // namespace scenes
