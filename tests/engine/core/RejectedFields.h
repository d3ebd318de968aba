#pragma once
// Checks that a scene holding one component with bad fields is refused with an error that names the
// file and the reason.

#include <gtest/gtest.h>

#include <exception>
#include <span>
#include <string>

#include "engine/assets/SceneLoader.h"

namespace engine::testing {

struct RejectedFields {
    const char* fields;    // the component's "fields" object
    const char* expected;  // a part of the error text
};

inline void ExpectFieldsRejected(const std::string& type, std::span<const RejectedFields> cases) {
    for (const RejectedFields& c : cases) {
        const std::string text = R"({"objects": [{"name": "Control", "rect": true, "components": [{"type": ")" + type +
                                 R"(", "fields": )" + c.fields + "}]}]}";
        try {
            SceneLoader::LoadSceneFromText(text, "bad.json");
            ADD_FAILURE() << type << " " << c.fields << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace engine::testing
