// The board's templates and meshes, registered once for the whole program as the game's
// composition root does.
#include "presentation/BoardTemplates.h"

#include <gtest/gtest.h>

namespace {

class PresentationRegistryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { game::BoardTemplates::Register(); }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PresentationRegistryEnvironment);

} // namespace
