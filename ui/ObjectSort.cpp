#include "ui/ObjectSort.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<ObjectSort>(&ObjectSort::ReadFields, &ObjectSort::CopyFields);
}  // namespace

void ObjectSort::SetSortingLayerName(std::string name) {
    m_SortingLayerName = std::move(name);
    ApplyLayerName();
}

void ObjectSort::SetSortingOrder(int order) {
    m_SortingOrder = order;
    ApplyOrder();
}

void ObjectSort::Apply() {
    ApplyLayerName();
    ApplyOrder();
}

void ObjectSort::ApplyLayerName() {
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>()) r->sortingLayerName = m_SortingLayerName;
}

void ObjectSort::ApplyOrder() {
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>()) r->sortingOrder = m_SortingOrder;
}

void ObjectSort::ReadFields(ObjectSort& sort, engine::FieldReader& fields) {
    fields.Read("m_SortingLayerName", sort.m_SortingLayerName);
    fields.Read("m_SortingOrder", sort.m_SortingOrder);
}

void ObjectSort::CopyFields(const ObjectSort& from, ObjectSort& to, const engine::CloneMap&) {
    to.m_SortingLayerName = from.m_SortingLayerName;
    to.m_SortingOrder = from.m_SortingOrder;
}
