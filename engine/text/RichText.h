#pragma once
// The markup of a label's text. Parse splits the text into runs of characters that share one style:
//
//   <color=red>…</color>  <color=#RRGGBB>…</color>  <color=#RRGGBBAA>…</color>
//   <b>…</b>  <i>…</i>  <size=N>…</size>
//
// Tags nest; each kind closes its own innermost open tag, so "<b><i>x</b>y</i>" is bold x and italic
// x and y. The names of tags and colours are case-blind and a value may be quoted ("<color='red'>").
// Anything else that looks like a tag (an unknown name, an unknown colour, a size that is not a whole
// number from 1 to Font::kMaxPixelSize, a closing tag with nothing open, a '<' with no '>') is plain
// text and shown as written. A tag left open runs to the end of the text. Parse never fails.
//
// The colour names are those of HTML: aqua, black, blue, brown, cyan, darkblue, fuchsia, green,
// grey and gray, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal,
// white and yellow.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class RichText {
public:
    struct Style {
        Color color = Color::white();
        int size = 0;  // 0: the label's own size
        bool bold = false;
        bool italic = false;
        constexpr bool operator==(const Style&) const = default;
    };

    struct Run {
        std::string_view text;  // a piece of the parsed text, which must outlive the run
        Style style;
    };

    // The runs of `text`, in order, empty runs left out; outside every tag the style is `base`.
    static std::vector<Run> Parse(std::string_view text, const Style& base);
    // The text without its markup: what Parse's runs show, byte for byte.
    static std::string StripMarkup(std::string_view text);
    // A colour value: one of the names above or #RRGGBB or #RRGGBBAA in hexadecimal digits.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
