#pragma once
// Sorts the renderers of an object tree (particle effects over or under the UI): setting the sorting
// layer name or the order stores it and writes it to every renderer on the object and its descendants
// that is on an active object; Apply writes both stored values again (after renderers were added).
//
// Scene fields: "m_SortingLayerName" (text), "m_SortingOrder" (integer); they are only stored.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

namespace engine {
class CloneMap;
class FieldReader;
}

class ObjectSort : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("ObjectSort")

    const std::string& SortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    void Apply();

    static void ReadFields(ObjectSort& sort, engine::FieldReader& fields);
    static void CopyFields(const ObjectSort& from, ObjectSort& to, const engine::CloneMap& map);

private:
    void ApplyLayerName();
    void ApplyOrder();

    std::string m_SortingLayerName;
    int m_SortingOrder = 0;
};
