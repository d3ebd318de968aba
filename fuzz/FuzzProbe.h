#pragma once
// A component for the scene and prefab fuzzers that reads one field of every kind a FieldReader
// offers, references included, so that generated files reach every reading path of the loaders. The
// tests that replay the fuzzers' findings register it too.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/TypeName.h"

namespace fuzz {

class FuzzProbe : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("Fuzz.Probe")

    // Registers the type under "Fuzz.Probe" once; returns true.
    static bool Register() {
        static const bool registered = engine::ComponentRegistry::Register<FuzzProbe>(
            "Fuzz.Probe", [](FuzzProbe& p, engine::FieldReader& f) {
                f.Read("flag", p.flag);
                f.Read("count", p.count);
                f.Read("ratio", p.ratio);
                f.Read("amount", p.amount);
                f.Read("label", p.label);
                f.Read("size", p.size);
                f.Read("offset", p.offset);
                f.Read("tint", p.tint);
                f.ReadEnum("mode", p.mode);
                f.ReadRef("target", p.target);
                f.ReadRef("anchor", p.anchor);
                f.ReadRef("frame", p.frame);
                f.ReadRef("canvas", p.canvas);
                f.ReadRef("peer", p.peer);
            });
        return registered;
    }

    bool flag = false;
    int count = 0;
    float ratio = 0;
    double amount = 0;
    std::string label;
    engine::Vector2 size;
    engine::Vector3 offset;
    engine::Color tint;
    engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay;
    engine::Handle<engine::GameObject> target;
    engine::Transform* anchor = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::Canvas* canvas = nullptr;
    FuzzProbe* peer = nullptr;
};

}  // namespace fuzz
