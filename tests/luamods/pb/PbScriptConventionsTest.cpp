// The pb module called the way the Lua halves that halls ship call it: the one-argument forms of the
// getters, map keys of either Lua type, default values that scripts walk without checking for nil,
// extensions, and the options and helpers that the module's documentation names.

#include <gtest/gtest.h>

#include <string>

#include "PbModuleFixture.h"

namespace {

using pbtest::Hex;
using pbtest::PbModuleTest;
using pbtest::Protoc;

TEST_F(PbModuleTest, ClearAndTheGettersReadTheArgumentsTheyAreGiven) {
    // pb.clear() with no argument drops every type.
    EXPECT_EQ(String("pb.clear() return tostring(pb.type('sample.Item') == nil and pb.type('legacy.Settings') == nil)"), "true");
    Run("assert(pb.loadfile('" + pbtest::kSchemas + "/sample.pb'))");
    // One argument reads the hook; a second one, nil included, sets it and gives the old one.
    EXPECT_EQ(String("local f = function(t) return t end"
                     " local none, none2 = pb.hook('sample.Item'), pb.encode_hook('sample.Item')"
                     " local old = pb.hook('sample.Item', f) local oldEnc = pb.encode_hook('sample.Item', f)"
                     " local now, nowEnc = pb.hook('sample.Item'), pb.encode_hook('sample.Item')"
                     " local removed = pb.hook('sample.Item', nil) pb.encode_hook('sample.Item', nil)"
                     " return table.concat({tostring(none), tostring(none2), tostring(old), tostring(oldEnc),"
                     "   tostring(now == f), tostring(nowEnc == f), tostring(removed == f),"
                     "   tostring(pb.hook('sample.Item')), tostring(pb.encode_hook('sample.Item'))}, ' ')"),
              "nil nil nil nil true true true nil nil");
    // pb.decode(type) reads an empty message; pb.field and pb.enum refuse a missing second argument.
    EXPECT_EQ(String("return dump(pb.decode('sample.Item'))"), "{counts={},id=0,name=\"\"}");
    EXPECT_NE(ErrorOf("pb.field('sample.Item')").find("#2 to 'field' (string expected, got nil)"), std::string::npos);
    EXPECT_NE(ErrorOf("pb.enum('sample.Color')").find("#2 to 'enum' (string expected, got nil)"), std::string::npos);
}

TEST_F(PbModuleTest, StringKeyedMapsTakeNumberKeysAsTheirText) {
    // Several keys, so that the walk over the map goes on after the first converted one; both encoders.
    const std::string expected = Protoc("--encode=sample.AllTypes sample.proto",
                                        "scores { key: \"1\" value: 5 } scores { key: \"2\" value: 6 }"
                                        " scores { key: \"3.5\" value: 7 } scores { key: \"x\" value: 8 }");
    Run("m = {scores = {[1] = 5, [2] = 6, [3.5] = 7, x = 8}}");
    for (const char* encode : {"pb.encode('sample.AllTypes', m)", "pb.encode('sample.AllTypes', m, require('pb.buffer').new()):result()"}) {
        SCOPED_TRACE(encode);
        const std::string bytes = String(std::string("return ") + encode);
        EXPECT_EQ(Protoc("--decode=sample.AllTypes sample.proto", bytes), Protoc("--decode=sample.AllTypes sample.proto", expected));
        EXPECT_EQ(String(std::string("return dump(pb.decode('sample.AllTypes', ") + encode + ").scores)"), "{1=5,2=6,3.5=7,x=8}");
        // The script's table keeps its number keys.
        EXPECT_EQ(String("local n = 0 for k in pairs(m.scores) do if type(k) == 'number' then n = n + 1 end end return tostring(n)"), "3");
    }
}

TEST_F(PbModuleTest, AbsentRepeatedFieldsAndMapsAreEmptyTablesWithDefaultValues) {
    Run("slice = require('pb.slice')\n"
        "function lists(t) return dump({t.packed_ints, t.unpacked_ints, t.names, t.items, t.scores, t.by_id, t.colors}) end\n"
        "function settings(t) return dump({t.values, t.packed_values}) end\n");
    // proto3 has default values whatever the option; the compiled decoder (strings, once warm) and the C
    // decoder (slices) agree.
    EXPECT_EQ(String("return lists(pb.decode('sample.AllTypes', ''))"), "{1={},2={},3={},4={},5={},6={},7={}}");
    EXPECT_EQ(String("return lists(pb.decode('sample.AllTypes', slice.new('')))"), "{1={},2={},3={},4={},5={},6={},7={}}");
    EXPECT_EQ(String("local data = pb.encode('sample.AllTypes', {i32 = 1, item = {id = 2}})"
                     " for _ = 1, 3000 do local t = pb.decode('sample.AllTypes', data)"
                     "   for _, list in ipairs({t.packed_ints, t.names, t.items, t.item.counts}) do"
                     "     for _ in ipairs(list) do end end end"
                     " local t = pb.decode('sample.AllTypes', data) return lists(t) .. dump(t.item.counts)"),
              "{1={},2={},3={},4={},5={},6={},7={}}{}");
    // A map's message value lacking in its entry is an empty message, with its empty arrays.
    EXPECT_EQ(String("return dump(pb.decode('sample.AllTypes', '\\186\\1\\2\\8\\4').by_id)"), "{4={counts={},id=0,name=\"\"}}");
    // proto2 has them with the options that ask for default values, and not otherwise.
    EXPECT_EQ(String("return settings(pb.decode('legacy.Settings', ''))"), "{}");
    for (const char* option : {"use_default_values", "use_default_metatable", "decode_default_array"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(String(std::string("pb.option('") + option + "') local t = pb.decode('legacy.Settings', '')"
                         " local s = settings(t) .. #t.values pb.option('auto_default_values')"
                         " pb.option('no_decode_default_array') return s"),
                  "{1={},2={}}0");
    }
    EXPECT_EQ(String("pb.option('no_default_values') local s = lists(pb.decode('sample.AllTypes', ''))"
                     " pb.option('auto_default_values') return s"),
              "{}");
    // Values read stay; decoding into a table keeps what the table has.
    EXPECT_EQ(String("local t = {names = {'kept'}} pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', {packed_ints = {3}}), t)"
                     " return dump({t.packed_ints, t.names, t.items})"),
              "{1={1=3},2={1=\"kept\"},3={}}");
}

TEST_F(PbModuleTest, Proto2ExtensionsAreFieldsOfTheMessagesTheyExtend) {
    Run("assert(pb.loadfile('" + pbtest::kSchemas + "/extensions.pb'))\n"
        "value = {id = 1, nick = 'n', marks = {1, 300}, level = 'LOW', holder = {x = 3}, notes = {'a', 'b'}}\n");
    const std::string text = "id: 1 [ext.nick]: \"n\" [ext.marks]: 1 [ext.marks]: 300 [ext.level]: LOW"
                             " [ext.Holder.holder] { x: 3 } [ext.Holder.notes]: \"a\" [ext.Holder.notes]: \"b\"";
    const std::string expected = Protoc("--encode=ext.Base extensions.proto", text);
    // Written by both encoders as protoc writes them, and protoc's bytes read back.
    EXPECT_EQ(Hex(String("return pb.encode('ext.Base', value)")), Hex(expected));
    EXPECT_EQ(Hex(String("return pb.encode('ext.Base', value, require('pb.buffer').new()):result()")), Hex(expected));
    Run("protocBytes = pb.fromhex('" + Hex(expected) + "')");
    const char* decoded = "{holder={x=3},id=1,level=\"LOW\",marks={1=1,2=300},nick=\"n\",notes={1=\"a\",2=\"b\"}}";
    EXPECT_EQ(String("return dump(pb.decode('ext.Base', protocBytes))"), decoded);
    EXPECT_EQ(String("return dump(pb.decode('ext.Base', require('pb.slice').new(protocBytes)))"), decoded);
    // They are fields for the queries too, with their defaults.
    EXPECT_EQ(String("local n, num, t, d = pb.field('ext.Base', 'level') return n .. num .. t .. d"), "level102.ext.LevelHIGH");
    EXPECT_EQ(String("local names = {} for name in pb.fields('ext.Base') do names[#names + 1] = name end"
                     " return table.concat(names, ' ')"),
              "id nick marks level holder notes");
    // The message loaded again, or dropped and loaded again, keeps them once.
    Run("assert(pb.loadfile('" + pbtest::kSchemas + "/extensions.pb'))");
    EXPECT_EQ(String("return dump(pb.decode('ext.Base', protocBytes))"), decoded);
    Run("pb.clear('ext.Base') assert(pb.type('ext.Base') == nil) assert(pb.loadfile('" + pbtest::kSchemas + "/extensions.pb'))");
    EXPECT_EQ(String("return dump(pb.decode('ext.Base', protocBytes))"), decoded);
}

TEST_F(PbModuleTest, DecodeOptionsGiveWhatTheirNamesSay) {
    Run("slice = require('pb.slice')\n"
        "function both(name, data)\n"  // the compiled decoder and the C one
        "  local a, b = dump(pb.decode(name, data)), dump(pb.decode(name, slice.new(data)))\n"
        "  return a == b and a or a .. ' ~= ' .. b\n"
        "end\n");
    // decode_default_message: an absent message is the message empty data reads as; a recursive type
    // stops at its first repetition.
    EXPECT_EQ(String("pb.option('decode_default_message') local s = dump(pb.decode('sample.Node', '')) .. ' '"
                     " .. dump(pb.decode('sample.AllTypes', '').item) .. ' ' .. dump(pb.decode('legacy.Settings', ''))"
                     " pb.option('no_decode_default_message') return s .. ' ' .. tostring(pb.decode('sample.Node', '').child)"),
              "{child={value=0},value=0} {counts={},id=0,name=\"\"} {} nil");
    EXPECT_EQ(String("pb.option('decode_default_message') local s = both('sample.Node', pb.encode('sample.Node', {child = {value = 4}}))"
                     " pb.option('no_decode_default_message') return s"),
              "{child={child={value=0},value=4},value=0}");
    // use_default_metatable: the table of defaults is the metatable.
    EXPECT_EQ(String("pb.option('use_default_metatable') local t = pb.decode('legacy.Settings', pb.encode('legacy.Settings', {level = 2}))"
                     " pb.option('auto_default_values')"
                     " return tostring(getmetatable(t) == pb.defaults('legacy.Settings')) .. t.level .. t.title .. tostring(rawget(t, 'title'))"),
              "true2untitlednil");
    // The oneof's name holds the name of the field of it that was read, the last one when several were.
    Run("function oneof(data)\n"
        "  local a, b = pb.decode('sample.AllTypes', data), pb.decode('sample.AllTypes', slice.new(data))\n"
        "  return tostring(a.choice) .. '=' .. tostring(a[a.choice]) .. ' ' .. tostring(b.choice) .. '=' .. tostring(b[b.choice])\n"
        "end\n");
    EXPECT_EQ(String("return oneof(pb.encode('sample.AllTypes', {text = 'x'})) .. ' | ' .. oneof(pb.encode('sample.AllTypes', {number = 5}))"
                     " .. ' | ' .. oneof('')"),
              "text=x text=x | number=5 number=5 | nil=nil nil=nil");
    EXPECT_EQ(String("local data = pb.encode('sample.AllTypes', {number = 5}) .. pb.encode('sample.AllTypes', {text = 'y'})"
                     " return pb.decode('sample.AllTypes', data).choice .. pb.decode('sample.AllTypes', slice.new(data)).choice"),
              "texttext");
    // A decode hook of an enum type sees each value of it.
    EXPECT_EQ(String("pb.option('enable_hooks') pb.hook('sample.Color', function(v) return 'c:' .. v end)"
                     " local t = pb.decode('sample.AllTypes', pb.encode('sample.AllTypes', {color = 'RED', colors = {'BLUE', 7}}))"
                     " pb.hook('sample.Color', nil) pb.option('disable_hooks')"
                     " return t.color .. ' ' .. table.concat(t.colors, ' ')"),
              "c:RED c:BLUE c:7");
}

TEST_F(PbModuleTest, QueriesAndClearTakeEnumsAndSingleFields) {
    EXPECT_EQ(String("local t = {} for name, number in pb.fields('sample.Color') do t[#t + 1] = name .. '=' .. number end"
                     " return table.concat(t, ' ')"),
              "COLOR_NONE=0 RED=1 GREEN=2 BLUE=-3");
    // pb.clear(type, field) drops that field and keeps the rest of the type.
    EXPECT_EQ(String("pb.clear('sample.Item', 'name') local gone = pb.field('sample.Item', 'name') == nil"
                     " local bytes = pb.tohex(pb.encode('sample.Item', {id = 1, name = 'x', counts = {2}}))"
                     " local t = pb.decode('sample.Item', pb.fromhex('08 01 12 01 78'))"
                     " return tostring(gone) .. ' ' .. bytes .. ' ' .. dump(t)"),
              "true 08 01 1A 01 02 {counts={},id=1}");
    // pb.typefmt goes from a type to its format letter and back.
    EXPECT_EQ(String("return pb.typefmt('sint64') .. pb.typefmt('J') .. ' ' .. pb.typefmt('x') .. ' ' .. pb.typefmt('F')"),
              "Jsint64 fixed32 double");
}

TEST_F(PbModuleTest, WireHelpersWorkAsModuleFunctionsAndFollowTheInt64Option) {
    Run("buffer, slice, conv = require('pb.buffer'), require('pb.slice'), require('pb.conv')");
    // An int32 packed from its unsigned form is the ten bytes pb.encode writes for it.
    EXPECT_EQ(String("return buffer.new():pack('i', 4294967295):tohex() .. ' | ' .. pb.tohex(pb.encode('sample.Item', {id = 4294967295}))"),
              "FF FF FF FF FF FF FF FF FF 01 | 08 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(String("return pb.tohex(buffer.new():pack('u', -1):result())"), "FF FF FF FF 0F");
    // buffer.pack(format, ...) gives the bytes; slice.unpack(data, format, ...) reads a string.
    EXPECT_EQ(String("local bytes = buffer.pack('v(vs)d', 150, 1, 'hi', 7)"
                     " local a, b, c = slice.unpack(bytes, 'vs@') return pb.tohex(bytes) .. ' | ' .. a .. ' ' .. pb.tohex(b) .. ' ' .. c"),
              "96 01 04 01 02 68 69 07 00 00 00 | 150 01 02 68 69 8");
    // Past the end of the view a value is nil; a value cut short is still an error.
    EXPECT_EQ(String("local s = slice.new('\\8') local a, b, c = s:unpack('vvs') return tostring(a) .. tostring(b) .. tostring(c)"), "8nilnil");
    EXPECT_NE(ErrorOf("slice.new('\\128'):unpack('v')"), "");
    // tohex and negative levels.
    EXPECT_EQ(String("local s = slice.new(buffer.pack('v(vv)', 1, 2, 3)) s:unpack('v') local hex = s:tohex()"
                     " s:enter() local p, i, j = s:level(-1) local p2 = s:level(-2)"
                     " return hex .. ' | ' .. s:tohex() .. ' | ' .. p .. i .. j .. p2 .. ' ' .. s:level()"),
              "02 02 03 | 02 03 | 3345 2");
    // The int64 option reaches pb.conv and slices.
    EXPECT_EQ(String("local big = '#-1099511627776'"
                     " local plain = conv.decode_sint64(conv.encode_sint64(big))"
                     " pb.option('int64_as_hexstring') local hex = conv.decode_sint64(conv.encode_sint64(big))"
                     " local fromSlice = slice.unpack(buffer.pack('I', big), 'I')"
                     " pb.option('int64_as_string') local text = conv.decode_sint64(conv.encode_sint64(big))"
                     " pb.option('int64_as_number')"
                     " return type(plain) .. ' ' .. string.format('%.0f', plain) .. ' ' .. hex .. ' ' .. fromSlice .. ' ' .. text"),
              "number -1099511627776 #0xFFFFFF0000000000 #0xFFFFFF0000000000 #-1099511627776");
}

TEST_F(PbModuleTest, PackAndUnpackTakeBothArgumentOrdersAndAPackTargetBuffer) {
    Run("packed = pb.pack('sample.Item', 5, 'x', {1, 2})");
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"pb.unpack(packed, 'sample.Item')", "5 x 2"},                       // data first
        {"pb.unpack('sample.Item', packed)", "5 x 2"},                       // type first
        {"pb.unpack('sample.Item', require('pb.slice').new(packed))", "5 x 2"},
        {"pb.unpack(require('pb.buffer').new(packed), '.sample.Item')", "5 x 2"},
        {"pb.unpack('sample.Item', '')", "0  0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String(std::string("local id, name, counts = ") + c.call + " return id .. ' ' .. name .. ' ' .. #counts"),
                  c.expected)
            << c.call;
    // Into a buffer: appended after what it holds, and the buffer itself returned.
    EXPECT_EQ(String("local b = require('pb.buffer').new('\\1')\n"
                     "assert(pb.pack('sample.Item', b, 5, 'x', {1, 2}) == b)\n"
                     "return b:tohex()"),
              "01 08 05 12 01 78 1A 02 01 02");
    // Neither argument names a message type, or the data is no data: errors that say which.
    EXPECT_NE(ErrorOf("pb.unpack('nothing', 'either')").find("does not exist"), std::string::npos);
    EXPECT_NE(ErrorOf("pb.unpack('sample.Item', 5)").find("bad argument #2"), std::string::npos);
    EXPECT_NE(ErrorOf("pb.unpack(5, 'sample.Item')").find("bad argument #1"), std::string::npos);
}

TEST_F(PbModuleTest, UnsafeDecodesBytesByAddressAndUsesTheDefaultState) {
    Run("unsafe = require('pb.unsafe')\n"
        "data = pb.encode('sample.Item', {id = 7, name = 'n', counts = {1, 2}})\n"
        "address, length = unsafe.touserdata(data)");
    EXPECT_EQ(String("return type(address) .. ' ' .. length .. ' ' .. tostring(length == #data)"), "userdata " +
              std::to_string(9) + " true");
    const char* reads[] = {
        "unsafe.decode('sample.Item', address, length)",
        "pb.decode('sample.Item', unsafe.slice(address, length))",
        "unsafe.decode('sample.Item', unsafe.touserdata(require('pb.slice').new(data)))",
        "unsafe.decode('sample.Item', unsafe.touserdata(require('pb.buffer').new(data)))",
    };
    for (const char* read : reads) EXPECT_EQ(String(std::string("return dump(") + read + ")"), "{counts={1=1,2=2},id=7,name=\"n\"}") << read;
    // A shorter length reads only what it covers; a full userdata's bytes are bounded by its size.
    EXPECT_EQ(String("return dump(unsafe.decode('sample.Item', address, 2))"), "{counts={},id=7,name=\"\"}");
    const struct {
        const char* call;
        const char* error;
    } bad[] = {
        {"unsafe.decode('sample.Item', true, 1)", "userdata expected, got boolean"},
        {"unsafe.slice(true, 1)", "userdata expected, got boolean"},
        {"unsafe.slice(unsafe.touserdata(io.stdin))", "userdata expected, got userdata"},  // a null address
        {"unsafe.decode('sample.Item', address, -1)", "length"},
        {"unsafe.decode('sample.Item', io.stdin, 100000)", "past the end"},
        {"unsafe.decode('sample.Item', address, 1)", "truncated"},
        {"unsafe.use('everywhere')", "'global' or 'local'"},
        {"unsafe.touserdata(5)", "bad argument #1"},
    };
    for (const auto& c : bad) EXPECT_NE(ErrorOf(c.call).find(c.error), std::string::npos) << c.call << ": " << ErrorOf(c.call);

    // use('global') works on the Lua state's default state (State:setdefault), use('local') on the module's own.
    EXPECT_EQ(String("local own = pb.state()\n"
                     "local other = pb.state(nil)\n"  // a fresh state becomes the module's
                     "assert(pb.load(io.open('" + pbtest::kSchemas + "/sample.pb', 'rb'):read('*a')))\n"
                     "local fresh = pb.state(own)\n"
                     "assert(fresh:setdefault() == fresh)\n"
                     "local results = {}\n"
                     "assert(unsafe.use('global') == true)\n"
                     "pb.clear('sample.Item')\n"  // in the default state only
                     "results[#results + 1] = tostring((pb.type('sample.Item')))\n"
                     "results[#results + 1] = tostring(pcall(pb.decode, 'sample.Item', data))\n"
                     "assert(unsafe.use('local') == true)\n"
                     "results[#results + 1] = tostring((pb.type('sample.Item')))\n"
                     "results[#results + 1] = dump(pb.decode('sample.Item', data))\n"
                     "return table.concat(results, ' ')"),
              "nil false .sample.Item {counts={1=1,2=2},id=7,name=\"n\"}");
    EXPECT_NE(ErrorOf("pb.state().setdefault(5)").find("pb.State expected"), std::string::npos);
}

TEST_F(PbModuleTest, AValueInAnotherWireTypeIsATypeMismatchWithItsOffset) {
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"pb.decode('sample.Item', '\\13\\1')", "type mismatch for field 'id' at offset 2, varint expected for type int32, got 32bit"},
        {"pb.decode('sample.Item', '\\8\\1\\21\\1')", "type mismatch for field 'name' at offset 4, bytes expected for type string, got 32bit"},
        {"pb.decode('sample.AllTypes', '\\138\\1\\2\\13\\1')",  // inside a nested message: the offset in the whole data
         "type mismatch for field 'id' at offset 5, varint expected for type int32, got 32bit"},
        {"pb.unpack('sample.Item', require('pb.slice').new('\\13\\1'))", "at offset 2, varint expected for type int32, got 32bit"},
    };
    for (const auto& c : cases) EXPECT_NE(ErrorOf(c.call).find(c.error), std::string::npos) << c.call << ": " << ErrorOf(c.call);
}

}  // namespace
