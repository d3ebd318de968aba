// Registering a component type must not bring the JSON library into the registering file: only the
// loaders read JSON. This file includes the registry alone and would not compile if it did.

#include "engine/core/ComponentRegistry.h"

#if defined(INCLUDE_NLOHMANN_JSON_HPP_) || defined(INCLUDE_NLOHMANN_JSON_FWD_HPP_)
#error "engine/core/ComponentRegistry.h pulls in the JSON library"
#endif

#include <gtest/gtest.h>

namespace {

class Plain : public engine::Component {
public:
    std::string TypeName() const override { return "HeaderTest.Plain"; }
};

}  // namespace

TEST(ComponentRegistry, RegistersFromAFileThatSeesNoJson) {
    EXPECT_TRUE(engine::ComponentRegistry::Register<Plain>("HeaderTest.Plain"));
    const auto* entry = engine::ComponentRegistry::Find("HeaderTest.Plain");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->read);
    auto made = entry->make();
    EXPECT_TRUE(entry->isInstance(*made));
}
