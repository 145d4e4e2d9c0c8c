// The match screens' templates, registered once for the whole program as the game's composition
// root does.
#include "ui/UiRegistry.h"

#include <gtest/gtest.h>

namespace {

class UiRegistryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { game::UiRegistry::Register(); }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new UiRegistryEnvironment);

} // namespace
