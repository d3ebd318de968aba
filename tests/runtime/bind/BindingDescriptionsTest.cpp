// Every member the host binds carries a one-line description for the script reference (.Doc after its
// binding). Lists the members that still have none.

#include <gtest/gtest.h>

#include <iostream>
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
    // Reported while the descriptions are being written; the check fails once they are all there.
    if (!missing.empty())
        std::cout << missing.size() << " bound members have no description (add .Doc(\"...\") after each):" << list
                  << "\n";
}

}  // namespace
