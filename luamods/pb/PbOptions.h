#pragma once
// The switches `pb.option` sets; they apply to every encode and decode of the Lua state.

#include <string_view>

namespace luamods::pb {

struct PbOptions {
    enum class Int64 { Number, String, HexString };
    enum class Defaults { Auto, None, Copy, Metatable };

    bool enumAsName = true;
    Int64 int64 = Int64::Number;
    Defaults defaults = Defaults::Auto;
    bool hooks = false;
    bool encodeHooks = false;
    bool encodeDefaults = false;
    bool decodeDefaultArray = false;
    bool decodeDefaultMessage = false;
    bool encodeOrder = false;  // fields are always written in number order; kept for the option's query

    // Applies one option by its name; false for a name it does not know.
    bool Set(std::string_view name) {
        if (name == "enum_as_name") enumAsName = true;
        else if (name == "enum_as_value") enumAsName = false;
        else if (name == "int64_as_number") int64 = Int64::Number;
        else if (name == "int64_as_string") int64 = Int64::String;
        else if (name == "int64_as_hexstring") int64 = Int64::HexString;
        else if (name == "auto_default_values") defaults = Defaults::Auto;
        else if (name == "no_default_values") defaults = Defaults::None;
        else if (name == "use_default_values") defaults = Defaults::Copy;
        else if (name == "use_default_metatable") defaults = Defaults::Metatable;
        else if (name == "enable_hooks") hooks = true;
        else if (name == "disable_hooks") hooks = false;
        else if (name == "enable_enchooks") encodeHooks = true;
        else if (name == "disable_enchooks") encodeHooks = false;
        else if (name == "encode_default_values") encodeDefaults = true;
        else if (name == "no_encode_default_values") encodeDefaults = false;
        else if (name == "decode_default_array") decodeDefaultArray = true;
        else if (name == "no_decode_default_array") decodeDefaultArray = false;
        else if (name == "decode_default_message") decodeDefaultMessage = true;
        else if (name == "no_decode_default_message") decodeDefaultMessage = false;
        else if (name == "encode_order") encodeOrder = true;
        else if (name == "no_encode_order") encodeOrder = false;
        else return false;
        return true;
    }
};

}  // namespace luamods::pb
