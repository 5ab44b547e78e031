// Named textures: registered ones, ones made on first use by the maker, and
// names nobody knows; and the handles the null backend gives the UI for them.
#include "platform/render/render_system.h"
#include "platform/render/texture_factory.h"
#include "platform/render/texture_registry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::Color;
using engine::TexturePtr;

TEST(TextureRegistryTest, FindsRegisteredAndMadeTexturesAndAsksTheMakerOncePerName) {
    engine::TextureRegistry registry;
    TexturePtr solid = engine::TextureFactory::Solid(Color::red());
    registry.Register("ui/red", solid);
    std::map<std::string, int> asked;
    registry.SetMaker([&asked](const std::string& name) -> TexturePtr {
        ++asked[name];
        return name.rfind("made/", 0) == 0 ? engine::TextureFactory::Solid(Color::blue()) : nullptr;
    });

    EXPECT_EQ(registry.Find("ui/red"), solid);
    TexturePtr made = registry.Find("made/one");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(registry.Find("made/one"), made) << "a made texture is kept, not made again";
    EXPECT_EQ(registry.Find("unknown"), nullptr);
    EXPECT_FALSE(registry.Contains("unknown"));
    EXPECT_EQ(asked["made/one"], 1);
    EXPECT_EQ(asked["unknown"], 1);
    EXPECT_EQ(asked.count("ui/red"), 0u);
    EXPECT_EQ(registry.size(), 2u);

    // A new maker is asked again about the names the old one did not know.
    registry.SetMaker([](const std::string&) { return engine::TextureFactory::Solid(Color::green()); });
    EXPECT_NE(registry.Find("unknown"), nullptr);
    EXPECT_EQ(registry.Find("made/one"), made);
    registry.Register("ui/red", nullptr);
    EXPECT_NE(registry.Find("ui/red"), solid) << "a removed name goes to the maker";
}

TEST(TextureRegistryTest, TheNullBackendKnowsTheNamesButDrawsNothing) {
    engine::RenderOptions options;
    options.backend = engine::RenderBackendKind::Null;
    engine::RenderSystem render(options);
    render.textures().Register("ui/one", engine::TextureFactory::Solid(Color::white()));
    render.textures().Register("ui/two", engine::TextureFactory::Solid(Color::white()));
    const std::uintptr_t one = render.UiTextureId("ui/one"), two = render.UiTextureId("ui/two");
    EXPECT_NE(one, 0u);
    EXPECT_NE(two, 0u);
    EXPECT_NE(one, two);
    EXPECT_EQ(render.UiTextureId("ui/one"), one);
    EXPECT_EQ(render.UiTextureId("ui/nobody"), 0u);
}

}  // namespace
