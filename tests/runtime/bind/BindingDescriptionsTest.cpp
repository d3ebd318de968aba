// Every member the host binds carries a one-line description for the script reference (.Doc after its
// binding, ClassBuilder.h); this names each one that has none.

#include <gtest/gtest.h>

#include <string>

#include "runtime/BindRecord.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"

namespace {

TEST(BindingDescriptions, EveryBoundMemberHasOne) {
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    const auto missing = lua::Binder(state).record().Undescribed();
    std::string list;
    for (const auto& name : missing) list += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " bound members have no description; add .Doc(\"...\") after each binding:" << list;
}

}  // namespace
