#pragma once
// The uploads of one engine (engine.System<CloudUploads>()), started by FileUtility::UploadFile: each
// keeps its own object-storage client until its completion has been handed to the main thread, where
// the completion runs and the client is released. The client's worker thread posts the outcome to the
// engine; when the engine goes, this system goes with it and releases every client still running,
// which cancels its put and waits for its thread, so nothing posts to the engine afterwards. Main
// thread, except the process-wide settings.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "media/CloudStorageSettings.h"
#include "sdk/cos/CosXmlServer.h"

namespace engine {
class Engine;
}

class CloudUploads : public engine::EngineSystem {
public:
    // Runs on the main thread with the outcome.
    using Completion = std::function<void(bool success)>;

    explicit CloudUploads(engine::Engine& engine) : _engine(engine) {}
    ~CloudUploads() override;

    // Starts `request` on `client` and keeps the client until `done` has run. Throws what the client's
    // check throws (a missing local file, a bad bucket name), keeping nothing.
    void Start(std::unique_ptr<cosxml::CosXmlServer> client, cosxml::PutObjectRequest request, const Completion& done);
    // Hands `done` its outcome in the next frame's message phase, for a failure found before anything
    // was started.
    void Fail(Completion done);
    // The uploads whose completion has not run yet.
    std::size_t Running() const { return _uploads.size(); }

    // Safe from any thread.
    static void SetSettings(CloudStorageSettings settings);
    static CloudStorageSettings Settings();

private:
    struct Upload {
        std::unique_ptr<cosxml::CosXmlServer> client;
        Completion done;
    };
    void Finish(std::uint64_t id, bool success);

    engine::Engine& _engine;
    std::map<std::uint64_t, Upload> _uploads;
    std::uint64_t _nextId = 1;
};
