#include "media/TextureUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/RowProgress.h"
#include "engine/render/FrameRenderer.h"
#include "engine/io/AtomicFile.h"
#include "log/OneLog.h"
#include "media/FileUtility.h"

namespace {

// Points the camera at a target for the lifetime of the guard and puts the one it had back.
class TargetSwap {
public:
    TargetSwap(engine::Camera& camera, engine::RenderTexture& target)
        : _camera(&camera), _previous(camera.targetTexture()) {
        camera.SetTargetTexture(&target);
    }
    ~TargetSwap() {
        if (_camera) _camera->SetTargetTexture(_previous.TryGet());
    }
    TargetSwap(const TargetSwap&) = delete;
    TargetSwap& operator=(const TargetSwap&) = delete;

private:
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::RenderTexture> _previous;
};

// A side of the rectangle as whole pixels, or 0 when it is not a usable number.
int WholeSide(float value) {
    if (!std::isfinite(value)) return 0;
    const double side = std::trunc(static_cast<double>(value));
    if (side < 1 || side > TextureUtility::kMaxCaptureSide) return 0;
    return static_cast<int>(side);
}

}  // namespace

engine::Routine TextureUtility::CaptureByCamera(engine::Camera& pCamera, engine::Rect pRect, BytesCallback callback) {
    return CaptureAtEndOfFrame(engine::Handle<engine::Camera>(&pCamera), pRect, std::move(callback));
}

engine::Routine TextureUtility::CaptureByCameraToPath(engine::Camera& pCamera, engine::Rect pRect, PathCallback callback) {
    return CaptureToPathAtEndOfFrame(engine::Handle<engine::Camera>(&pCamera), pRect, std::move(callback));
}

engine::Routine TextureUtility::CaptureAtEndOfFrame(engine::Handle<engine::Camera> camera, engine::Rect rect,
                                                    BytesCallback callback) {
    co_await engine::EndOfFrame{};
    std::vector<std::uint8_t> bytes;
    if (camera) bytes = GetTextureBuffer(*camera, rect);
    else OneLog::Error(" CaptureByCamera the camera is gone");
    if (callback) callback(bytes);
}

engine::Routine TextureUtility::CaptureToPathAtEndOfFrame(engine::Handle<engine::Camera> camera, engine::Rect rect,
                                                          PathCallback callback) {
    co_await engine::EndOfFrame{};
    std::vector<std::uint8_t> bytes;
    if (camera) bytes = GetTextureBuffer(*camera, rect);
    else OneLog::Error(" CaptureByCamera the camera is gone");
    std::optional<std::string> path;
    if (!bytes.empty()) path = WriteCapture(bytes);
    if (callback) callback(path);
}

std::string TextureUtility::CaptureFilePath() {
    return engine::Application::persistentDataPath() + FileUtility::TMP_CACHE_PATH + kCaptureFileName;
}

std::optional<std::string> TextureUtility::WriteCapture(const std::vector<std::uint8_t>& jpeg) {
    const std::string folder = engine::Application::persistentDataPath() + FileUtility::TMP_CACHE_PATH;
    const std::string path = CaptureFilePath();
    if (!FileUtility::CreateDirectory(folder)) {
        OneLog::Error(" CaptureByCamera cannot create the folder " + folder);
        return std::nullopt;
    }
    try {
        engine::WriteFileAtomically(path, jpeg);
    } catch (const std::exception& e) {
        OneLog::Error(std::string(" CaptureByCamera ") + e.what());
        return std::nullopt;
    }
    return path;
}

std::vector<std::uint8_t> TextureUtility::GetTextureBuffer(engine::Camera& pCamera, engine::Rect pRect) {
    const int width = WholeSide(pRect.width);
    const int height = WholeSide(pRect.height);
    if (width == 0 || height == 0) {
        OneLog::Error(" CaptureByCamera a rectangle of " + std::to_string(pRect.width) + " x " +
                      std::to_string(pRect.height) + " pixels captures nothing (each side 1 to " +
                      std::to_string(kMaxCaptureSide) + ")");
        return {};
    }
    const engine::RenderTexture* own = pCamera.targetTexture();
    engine::RenderTexture picture(own ? own->width() : engine::Screen::width(),
                                  own ? own->height() : engine::Screen::height(), "TextureUtility.Capture");
    // The corner as whole pixels (toward zero); one that is not a number reads nothing: all black.
    auto corner = [](float v) {
        return std::isfinite(v) ? static_cast<std::int64_t>(std::clamp(v, -1.0e9f, 1.0e9f)) : std::int64_t{1} << 40;
    };
    // The encoder reads the rows the camera has finished on a thread of its own while the camera draws
    // the rows below; it touches nothing but the picture's pixels.
    engine::RowProgress drawn;
    std::vector<std::uint8_t> jpeg;
    std::exception_ptr encodeFailure;
    std::thread encoder([&] {
        try {
            jpeg = picture.EncodeToJPG(corner(pRect.x), corner(pRect.y), width, height, kJpegQuality, &drawn);
        } catch (...) {
            encodeFailure = std::current_exception();
        }
    });
    try {
        TargetSwap swap(pCamera, picture);
        engine::FrameRenderer::Of(pCamera.engine()).RenderCamera(pCamera, &drawn);
    } catch (...) {
        drawn.FinishAll();
        encoder.join();
        throw;
    }
    drawn.FinishAll();
    encoder.join();
    if (encodeFailure) std::rethrow_exception(encodeFailure);
    return jpeg;
}

lua::ByteString TextureUtility::GetTextureBufferForScript(engine::Camera& pCamera, engine::Rect pRect) {
    return lua::ByteString(GetTextureBuffer(pCamera, pRect));
}

engine::Texture2D* TextureUtility::ScaleTexture(const engine::Texture2D& source, std::int32_t targetWidth,
                                                std::int32_t targetHeight) {
    auto scaled = std::make_unique<engine::Texture2D>(targetWidth, targetHeight, source.format(), source.name());
    const float width = static_cast<float>(targetWidth), height = static_cast<float>(targetHeight);
    std::vector<engine::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight));
    for (int y = 0; y < targetHeight; ++y)
        for (int x = 0; x < targetWidth; ++x)
            pixels.push_back(source.GetPixelBilinear(static_cast<float>(x) / width, static_cast<float>(y) / height));
    scaled->SetPixels(pixels);
    scaled->Apply();
    return &engine::Engine::Current().AddAsset(std::move(scaled));
}
