// Capturing a full-HD camera view as a JPEG at quality 60 (TextureUtility.GetTextureBuffer: the
// camera rendered into a picture of its own in bands of rows, its finished rows made straight and
// encoded on another thread meanwhile)
// against libjpeg-turbo's own cjpeg run on the same pixels (a PPM file, quality 60, as a process,
// which is how a capture would be handed to it). Timed by the wall clock, the two sides interleaved,
// medians of the rounds. The goal: the capture at most 1.2 times cjpeg. Also printed: the render
// alone, and the read and encode alone (the capture without its render).
//
//   capture_bench [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "media/TextureUtility.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A hall-like view: a textured background and a grid of tinted tiles with soft gradients.
void BuildScene(engine::Engine& engine) {
    auto& background = engine.AddAsset(std::make_unique<engine::Texture2D>(256, 256, engine::TextureFormat::RGB24));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            background.SetPixel(x, y, {x / 255.0f, y / 255.0f, ((x ^ y) & 31) / 31.0f, 1});
    background.Apply();
    engine::GameObject& canvasGo = engine::GameObject::CreateUI("Canvas");
    canvasGo.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::ScreenSpaceCamera;
    auto quad = [&](const std::string& name, engine::Vector2 min, engine::Vector2 max, engine::Color color,
                    engine::Texture2D* texture) {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &canvasGo.transform());
        auto& rt = static_cast<engine::RectTransform&>(go.transform());
        rt.SetAnchorMin(min);
        rt.SetAnchorMax(max);
        rt.SetSizeDelta({0, 0});
        auto& image = go.AddComponent<engine::RawImage>();
        image.color = color;
        image.SetTexture(texture);
    };
    quad("Background", {0, 0}, {1, 1}, {1, 1, 1, 1}, &background);
    for (int i = 0; i < 40; ++i) {
        const float x = (i % 8) / 8.0f, y = (i / 8) / 5.0f;
        quad("Tile" + std::to_string(i), {x + 0.01f, y + 0.02f}, {x + 0.11f, y + 0.18f},
             {0.3f + (i % 3) * 0.3f, 0.8f - (i % 4) * 0.2f, 0.5f, 0.85f}, &background);
    }
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::Screen::SetResolution(kWidth, kHeight);
    BuildScene(engine);
    engine::Camera& camera = *engine::Camera::main();
    const engine::Rect rect{0, 0, kWidth, kHeight};

    // The same pixels for cjpeg: the camera's view, as a PPM file.
    engine::RenderTexture view(kWidth, kHeight);
    camera.SetTargetTexture(&view);
    camera.Render();
    camera.SetTargetTexture(nullptr);
    engine::Texture2D rgb(kWidth, kHeight, engine::TextureFormat::RGB24);
    rgb.ReadPixels(view, rect, 0, 0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("capture_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path ppm = folder / "view.ppm", out = folder / "view.jpg";
    {
        std::ofstream file(ppm, std::ios::binary);
        file << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        file.write(reinterpret_cast<const char*>(rgb.GetRawTextureData().data()),
                   static_cast<std::streamsize>(rgb.GetRawTextureData().size()));
    }
    const std::string command = "cjpeg -quality 60 -outfile '" + out.string() + "' '" + ppm.string() + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "cannot run cjpeg (libjpeg-turbo-progs)\n");
        return 1;
    }

    std::vector<double> capture, encode, cjpeg, render;
    std::vector<std::uint8_t> ours, whole;
    for (int i = 0; i < rounds; ++i) {
        capture.push_back(Seconds([&] { ours = TextureUtility::GetTextureBuffer(camera, rect); }));
        encode.push_back(Seconds([&] { whole = view.EncodeToJPG(0, 0, kWidth, kHeight, 60); }));
        cjpeg.push_back(Seconds([&] { (void)std::system(command.c_str()); }));
        render.push_back(Seconds([&] {
            camera.SetTargetTexture(&view);
            camera.Render();
            camera.SetTargetTexture(nullptr);
        }));
    }
    const auto theirs = std::filesystem::file_size(out);
    // The capture encodes rows while the rest is drawn: it must be the file of the picture drawn whole.
    if (ours != whole) {
        std::fprintf(stderr, "the capture differs from the picture drawn whole and then encoded\n");
        return 1;
    }
    std::filesystem::remove_all(folder);
    const double c = Median(capture), e = Median(encode), j = Median(cjpeg);
    std::printf("full-HD capture to JPEG q60: %.2f ms (%zu bytes)\n", c * 1e3, ours.size());
    std::printf("  the render alone:          %.2f ms (into a picture drawn before)\n", Median(render) * 1e3);
    std::printf("  read and encode alone:     %.2f ms\n", e * 1e3);
    std::printf("cjpeg -quality 60 (process): %.2f ms (%ju bytes)\n", j * 1e3, static_cast<std::uintmax_t>(theirs));
    std::printf("ratio capture / cjpeg: %.3f (goal <= 1.2); read and encode / cjpeg: %.3f\n", c / j, e / j);
    return 0;
}
