#include "media/CloudUploads.h"

#include <mutex>

#include "engine/core/Engine.h"

namespace {

std::mutex settingsMutex;
CloudStorageSettings settings;

}  // namespace

CloudUploads::~CloudUploads() {
    // Each client cancels its put and waits for its thread; posts it makes meanwhile are dropped by the
    // engine, which is being destroyed.
    _uploads.clear();
}

void CloudUploads::Start(std::unique_ptr<cosxml::CosXmlServer> client, cosxml::PutObjectRequest request,
                         const Completion& done) {
    const std::uint64_t id = _nextId++;
    engine::Engine* engine = &_engine;
    auto post = [engine, id](bool success) {
        engine->Post([engine, id, success] {
            if (auto* uploads = engine->FindSystem<CloudUploads>()) uploads->Finish(id, success);
        });
    };
    client->PutObjectAsync(
        std::move(request), [post](const cosxml::PutObjectResult&) { post(true); },
        [post](const cosxml::CosClientException*, const cosxml::CosServerException*) { post(false); });
    _uploads.emplace(id, Upload{std::move(client), done});
}

void CloudUploads::Fail(Completion done) {
    _engine.Post([done = std::move(done)] {
        if (done) done(false);
    });
}

void CloudUploads::Finish(std::uint64_t id, bool success) {
    auto it = _uploads.find(id);
    if (it == _uploads.end()) return;
    // Released on every way out, after the completion (which may raise a script error).
    Upload upload = std::move(it->second);
    _uploads.erase(it);
    if (upload.done) upload.done(success);
}

void CloudUploads::SetSettings(CloudStorageSettings value) {
    std::lock_guard lock(settingsMutex);
    settings = std::move(value);
}

CloudStorageSettings CloudUploads::Settings() {
    std::lock_guard lock(settingsMutex);
    return settings;
}
