#pragma once
// Pictures of what a camera sees and resized textures. Scripts capture a screen rectangle as JPEG bytes
// (to share, or written to the capture file), and the URL image cache shrinks downloaded pictures with
// ScaleTexture.
//
// A capture renders the camera once at its full size (its target texture's, else the screen's) into a
// picture of its own, with the camera's target put back afterwards, and reads the rectangle (pixels
// from the picture's bottom-left corner, x, y, width and height truncated to whole pixels) out of it:
// the parts of the rectangle outside the picture stay black. A rectangle whose truncated width or
// height is below 1 or above kMaxCaptureSide captures nothing: the bytes are empty, with a log line.
// The two capture routines do the work at the end of the frame in which they are started (after its
// rendering) and end with the behaviour that runs them. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Routine.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Camera.h"
#include "runtime/ByteString.h"

class TextureUtility {
public:
    TextureUtility() = delete;

    static constexpr int kMaxCaptureSide = 8192;
    static constexpr int kJpegQuality = 60;
    static constexpr const char* kCaptureFileName = "capture.jpg";

    using BytesCallback = std::function<void(const std::vector<std::uint8_t>& bytes)>;
    // The path of the file written, or none when nothing was written.
    using PathCallback = std::function<void(const std::optional<std::string>& path)>;

    // A routine: at the end of the frame, captures and calls `callback` with the JPEG bytes (empty when
    // nothing was captured, or the camera is gone by then).
    static engine::Routine CaptureByCamera(engine::Camera& pCamera, engine::Rect pRect, BytesCallback callback);
    // A routine: at the end of the frame, captures and writes the JPEG to the capture file (through a
    // temporary name, replacing the last one), then calls `callback` with its path; with none when
    // nothing was captured or the file could not be written (after a log line).
    static engine::Routine CaptureByCameraToPath(engine::Camera& pCamera, engine::Rect pRect, PathCallback callback);
    // The capture file: persistent data path + "/Tmp/" + "capture.jpg".
    static std::string CaptureFilePath();
    // Captures at once; empty bytes when nothing was captured.
    static std::vector<std::uint8_t> GetTextureBuffer(engine::Camera& pCamera, engine::Rect pRect);
    static lua::ByteString GetTextureBufferForScript(engine::Camera& pCamera, engine::Rect pRect);
    // A new texture (an engine asset) of the target size and the source's format: each pixel (x, y)
    // the source sampled bilinearly at (x / width, y / height). Throws std::invalid_argument for a
    // target size outside 1 to 8192. The source is left untouched.
    static engine::Texture2D* ScaleTexture(const engine::Texture2D& source, std::int32_t targetWidth,
                                           std::int32_t targetHeight);

private:
    static engine::Routine CaptureAtEndOfFrame(engine::Handle<engine::Camera> camera, engine::Rect rect,
                                               BytesCallback callback);
    static engine::Routine CaptureToPathAtEndOfFrame(engine::Handle<engine::Camera> camera, engine::Rect rect,
                                                     PathCallback callback);
    // Writes the capture file; its path, or none after a log line.
    static std::optional<std::string> WriteCapture(const std::vector<std::uint8_t>& jpeg);
};
