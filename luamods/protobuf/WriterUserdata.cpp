#include "luamods/protobuf/WriterUserdata.h"

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "luamods/protobuf/EnvironmentUserdata.h"
#include "luamods/protobuf/FieldValues.h"
#include "luamods/protobuf/detail/ModuleSupport.h"

namespace luamods::protobufc {

namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;
using namespace detail;

namespace {

constexpr const char* kWriterMeta = "protobuf.c writer";

// A message being encoded; writers of its nested messages share the tree.
struct WriteTree {
    std::shared_ptr<SchemaEnvironment> env;
    std::unique_ptr<gp::Message> message;
    std::string buffer;  // the last encoding, kept for `_wmessage_buffer`
    bool deleted = false;
};
struct WriterBox {
    std::shared_ptr<WriteTree> tree;
    gp::Message* message;
    int depth;
};

WriterBox& LiveWriter(lua_State* L, int index) {
    auto& box = BoxArg<WriterBox>(L, index, kWriterMeta, "protobuf.c writer");
    if (box.tree->deleted) throw ScriptFault("the message being encoded was deleted");
    return box;
}

// (env, type) -> a writer, or nil when the type is unknown.
int WriterNew(lua_State* L) {
    auto env = EnvironmentUserdata::CheckShared(L, 1);
    const auto name = StringArg(L, 2, "type name");
    const auto* type = env->FindMessage(name);
    if (!type) {
        env->SetLastError("unknown message type '" + std::string(name) + "'");
        return 0;
    }
    auto message = env->NewMessage(type);
    gp::Message* root = message.get();
    auto tree = std::make_shared<WriteTree>(WriteTree{env, std::move(message), {}});
    PushBox(L, kWriterMeta, WriterBox{std::move(tree), root, 0});
    return 1;
}

int WriterDelete(lua_State* L) {
    auto& box = BoxArg<WriterBox>(L, 1, kWriterMeta, "protobuf.c writer");
    if (!box.tree->deleted && box.message == box.tree->message.get()) {
        box.tree->deleted = true;
        box.tree->message.reset();
    }
    return 0;
}

template <void (*Write)(lua_State*, int, gp::Message&, const gp::FieldDescriptor*)>
int WriterField(lua_State* L) {
    auto& box = LiveWriter(L, 1);
    Write(L, 3, *box.message, FieldArg(L, 2, box.message->GetDescriptor()));
    return 0;
}

// (writer, field, value [, high]): with a number `high`, the value is the low 32 bits and `high` the
// high 32 bits of a 64-bit integer, the split the library's C interface takes.
int WriterInteger(lua_State* L) {
    if (lua_type(L, 4) == LUA_TNUMBER) {
        const auto low = static_cast<std::uint32_t>(static_cast<std::int64_t>(WholeArg(L, 3, "low word", -2147483648.0, 4294967295.0)));
        const auto high = static_cast<std::uint32_t>(static_cast<std::int64_t>(WholeArg(L, 4, "high word", -2147483648.0, 4294967295.0)));
        FieldValues::PushEightBytes(L, (static_cast<std::uint64_t>(high) << 32) | low);
        lua_replace(L, 3);
    }
    return WriterField<FieldValues::WriteInteger>(L);
}

// (writer, field) -> the writer of a nested message: a new element of a repeated field, or the one
// message of a singular field.
int WriterMessage(lua_State* L) {
    auto& box = LiveWriter(L, 1);
    const auto* field = FieldArg(L, 2, box.message->GetDescriptor());
    if (field->cpp_type() != Cpp::CPPTYPE_MESSAGE) throw ScriptFault(Describe(field) + " is not a message field");
    if (box.depth + 1 > SchemaEnvironment::kMaxDepth)
        throw ScriptFault("messages nest deeper than " + std::to_string(SchemaEnvironment::kMaxDepth) + " at " +
                          field->full_name());
    const auto* r = box.message->GetReflection();
    gp::Message* nested = field->is_repeated() ? r->AddMessage(box.message, field) : r->MutableMessage(box.message, field);
    PushBox(L, kWriterMeta, WriterBox{box.tree, nested, box.depth + 1});
    return 1;
}

const std::string& Encode(WriterBox& box) {
    box.tree->buffer.clear();
    if (!box.message->SerializePartialToString(&box.tree->buffer))
        throw ScriptFault("the message " + box.message->GetDescriptor()->full_name() + " cannot be encoded");
    return box.tree->buffer;
}

// (writer) -> a pointer to the encoding and its length, valid until the writer is deleted or encoded again.
int WriterBuffer(lua_State* L) {
    const auto& bytes = Encode(LiveWriter(L, 1));
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data()));
    lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()));
    return 2;
}

int WriterBufferString(lua_State* L) {
    const auto& bytes = Encode(LiveWriter(L, 1));
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"_wmessage_new", Entry<WriterNew>},
    {"_wmessage_delete", Entry<WriterDelete>},
    {"_wmessage_integer", Entry<WriterInteger>},
    {"_wmessage_int32", Entry<WriterInteger>},
    {"_wmessage_int64", Entry<WriterInteger>},
    {"_wmessage_int52", Entry<WriterInteger>},
    {"_wmessage_uint52", Entry<WriterInteger>},
    {"_wmessage_real", Entry<WriterField<FieldValues::WriteReal>>},
    {"_wmessage_string", Entry<WriterField<FieldValues::WriteString>>},
    {"_wmessage_message", Entry<WriterMessage>},
    {"_wmessage_buffer", Entry<WriterBuffer>},
    {"_wmessage_buffer_string", Entry<WriterBufferString>},
    {nullptr, nullptr},
};

}  // namespace

void WriterUserdata::Register(lua_State* L) {
    RegisterKind(L, kWriterMeta, Collect<WriterBox>, kFunctions);
}

}  // namespace luamods::protobufc
