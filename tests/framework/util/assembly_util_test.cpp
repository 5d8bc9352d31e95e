/*
 * Checks how types are grouped into units by their outermost namespace, and how the types of a
 * unit are listed, filtered by base and cached. The fixture resets the process state and registers
 * three of the types declared here; the others are used through typeid or registered midway to
 * show the cache being refreshed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/util/assembly_util.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

struct GlobalThing {};

namespace NibGame {
class IPanel {
public:
    virtual ~IPanel() = default;
};
class ShopPanel : public IPanel {};
class Coin {};
// Left out of the fixture's registrations so that a case can add it after a lookup has been
// cached.
class MailPanel : public IPanel {};
namespace Editor {
// Its outermost namespace is NibGame, yet it belongs to a separate editor unit.
class PanelInspector {};
} // namespace Editor
} // namespace NibGame

namespace {

using MirelFramework::AssemblyUtil;

std::vector<std::string> Names(const std::vector<const engine::TypeInfo*>& types) {
    std::vector<std::string> out;
    for (const engine::TypeInfo* info : types) {
        out.push_back(info->Name());
    }
    return out;
}

class AssemblyUtilTest : public ::testing::Test {
protected:
    AssemblyUtilTest() {
        engine::ResetProcessState();
        engine::TypeRegistry::Register<NibGame::IPanel>("NibGame.IPanel");
        // The base is stated at registration. Coin states none and isn't listed as an IPanel.
        engine::TypeRegistry::Register<NibGame::ShopPanel, NibGame::IPanel>("NibGame.ShopPanel");
        engine::TypeRegistry::Register<NibGame::Coin>("NibGame.Coin");
    }
    ~AssemblyUtilTest() override { engine::ResetProcessState(); }
};

TEST_F(AssemblyUtilTest, UnitsFollowTheOutermostNamespace) {
    EXPECT_EQ(AssemblyUtil::UnitNameOf(typeid(NibGame::Coin)), AssemblyUtil::kGameAssembly);
    EXPECT_EQ(AssemblyUtil::UnitNameOf(typeid(NibGame::Editor::PanelInspector)),
              AssemblyUtil::kGameEditorAssembly);
    EXPECT_EQ(AssemblyUtil::UnitNameOf(typeid(AssemblyUtil)), AssemblyUtil::kFrameworkAssembly);
    EXPECT_EQ(AssemblyUtil::UnitNameOf(typeid(GlobalThing)), AssemblyUtil::kGlobalAssembly);
    // A template instance is filed under its own namespace, not under that of its argument.
    EXPECT_EQ(AssemblyUtil::UnitNameOf(typeid(std::vector<NibGame::Coin>)), "std");
}

TEST_F(AssemblyUtilTest, AssignableTypesKeepTheUnitsOrder) {
    EXPECT_EQ(Names(AssemblyUtil::GetTypes("NibGame")),
              (std::vector<std::string>{"NibGame.IPanel", "NibGame.ShopPanel", "NibGame.Coin"}));
    // The base counts as assignable to itself, so IPanel is listed too, and Coin drops out without
    // disturbing the order of the rest.
    EXPECT_EQ(Names(AssemblyUtil::GetAssignableTypes("NibGame", typeid(NibGame::IPanel))),
              (std::vector<std::string>{"NibGame.IPanel", "NibGame.ShopPanel"}));
}

TEST_F(AssemblyUtilTest, UnknownUnitFailsAndIsNotCached) {
    EXPECT_THROW(AssemblyUtil::GetAssembly("Nowhere"), engine::ArgumentError);
    EXPECT_THROW(AssemblyUtil::GetTypes("Nowhere"), engine::ArgumentError);
    EXPECT_THROW(AssemblyUtil::GetAssembly("nibgame"), engine::ArgumentError); // exact comparison
    EXPECT_EQ(AssemblyUtil::CachedCount(), 0u);
}

TEST_F(AssemblyUtilTest, CacheIsDroppedWhenMoreTypesRegister) {
    // auto makes a copy, so before keeps its three entries whatever happens to the cache.
    const auto before = AssemblyUtil::GetTypes("NibGame");
    EXPECT_EQ(AssemblyUtil::CachedCount(), 1u);
    engine::TypeRegistry::Register<NibGame::MailPanel, NibGame::IPanel>("NibGame.MailPanel");
    // Registering a fourth type must drop the cached entry, or this call would still return three.
    const auto after = AssemblyUtil::GetTypes("NibGame");
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back()->Name(), "NibGame.MailPanel");
}

} // namespace
