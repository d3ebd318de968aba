// Lays out a label's text (markup, UTF-8 and settings from the bytes, see FuzzTextInput.h) into a small
// atlas that grows and restarts. The layout must hold together (FuzzTextInput::Problem finds nothing)
// and stripping the markup never lengthens the text. Anything else (a crash, an exception, a hang, a
// read out of bounds) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextGenerator.h"
#include "fuzz/FuzzTextInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<engine::Font> font = engine::Font::Load(std::string(engine::FontLibrary::kDefaultFontPath));
    static engine::FontAtlas atlas(*font, 64, 512);
    const fuzz::FuzzTextInput input(data, size);
    if (engine::RichText::StripMarkup(input.text).size() > input.text.size()) __builtin_trap();
    const engine::TextLayout layout = engine::TextGenerator::Generate(input.text, input.settings, atlas);
    if (!input.Problem(layout, atlas).empty()) __builtin_trap();
    return 0;
}
