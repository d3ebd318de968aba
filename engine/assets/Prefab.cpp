#include "engine/assets/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/assets/SceneLoaderPrivate.h"

namespace engine {

Prefab::Prefab(std::shared_ptr<const detail::SceneDocument> document) : _document(std::move(document)) {}

Prefab Prefab::FromFile(const std::string& path) { return FromText(detail::SceneDocument::ReadFile(path), path); }

Prefab Prefab::FromText(std::string_view text, const std::string& label) {
    auto doc = std::make_shared<detail::SceneDocument>(
        detail::SceneDocument::Parse(text, label, detail::SceneDocument::Kind::Prefab));
    doc->Check();
    return Prefab(std::move(doc));
}

const std::string& Prefab::name() const { return _document->roots().front().name; }

const std::string& Prefab::source() const { return _document->file(); }

GameObject& Prefab::Instantiate(Transform* parent) const {
    Engine& engine = parent ? parent->gameObject().engine() : Engine::Current();
    return *_document->Build(engine, parent, true).front();
}

}  // namespace engine
