#include "luamods/protobuf/ReaderUserdata.h"

#include <lua.hpp>

#include <memory>
#include <stdexcept>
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

constexpr const char* kReaderMeta = "protobuf.c reader";

// A decoded message and every reader made from it (its nested messages) share one tree.
struct ReadTree {
    std::shared_ptr<SchemaEnvironment> env;
    std::unique_ptr<gp::Message> message;  // declared after env: destroyed before the factory it came from
    bool deleted = false;
};
struct ReaderBox {
    std::shared_ptr<ReadTree> tree;
    const gp::Message* message;
};

const gp::Message& LiveReader(lua_State* L, int index) {
    auto& box = BoxArg<ReaderBox>(L, index, kReaderMeta, "protobuf.c reader");
    if (box.tree->deleted) throw ScriptFault("the decoded message was deleted");
    return *box.message;
}

// (env, type, buffer [, length]) -> a reader, or nil with `_last_error` saying why.
int ReaderNew(lua_State* L) {
    auto env = EnvironmentUserdata::CheckShared(L, 1);
    const auto name = StringArg(L, 2, "type name");
    const auto bytes = BufferArg(L, 3);
    const auto* type = env->FindMessage(name);
    if (!type) {
        env->SetLastError("unknown message type '" + std::string(name) + "'");
        return 0;
    }
    std::unique_ptr<gp::Message> message;
    try {
        message = env->Parse(type, bytes);
    } catch (const std::runtime_error& e) {
        env->SetLastError(e.what());
        return 0;
    }
    const gp::Message* root = message.get();
    auto tree = std::make_shared<ReadTree>(ReadTree{env, std::move(message)});
    PushBox(L, kReaderMeta, ReaderBox{std::move(tree), root});
    return 1;
}

int ReaderDelete(lua_State* L) {
    auto& box = BoxArg<ReaderBox>(L, 1, kReaderMeta, "protobuf.c reader");
    if (box.message == box.tree->message.get()) box.tree->deleted = true;
    return 0;
}

// The field and element a reader call names: (reader, field [, index]). False when a repeated field
// has no such element.
bool Locate(lua_State* L, const gp::Message*& message, const gp::FieldDescriptor*& field, int& index) {
    message = &LiveReader(L, 1);
    field = FieldArg(L, 2, message->GetDescriptor());
    index = field->is_repeated() ? OptionalIndexArg(L, 3) : 0;
    return !field->is_repeated() || (index >= 0 && index < FieldValues::Count(*message, field));
}

int ReaderInteger(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    switch (field->cpp_type()) {
        case Cpp::CPPTYPE_INT32:
        case Cpp::CPPTYPE_INT64:
        case Cpp::CPPTYPE_UINT32:
        case Cpp::CPPTYPE_UINT64:
        case Cpp::CPPTYPE_BOOL:
        case Cpp::CPPTYPE_ENUM: break;
        default: throw ScriptFault(Describe(field) + " is not an integer field");
    }
    if (!present) return 0;
    FieldValues::PushScalar(L, *message, field, index, false);
    return 1;
}

int ReaderReal(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    if (field->cpp_type() != Cpp::CPPTYPE_DOUBLE && field->cpp_type() != Cpp::CPPTYPE_FLOAT)
        throw ScriptFault(Describe(field) + " is not a real-number field");
    if (!present) return 0;
    FieldValues::PushScalar(L, *message, field, index, false);
    return 1;
}

int ReaderString(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    if (field->cpp_type() != Cpp::CPPTYPE_STRING && field->cpp_type() != Cpp::CPPTYPE_ENUM)
        throw ScriptFault(Describe(field) + " is not a string, bytes or enum field");
    if (!present) return 0;
    FieldValues::PushScalar(L, *message, field, index, true);
    return 1;
}

// A reader of a nested message; a singular field that is absent reads as its type's default message.
int ReaderMessage(lua_State* L) {
    const gp::Message* message;
    const gp::FieldDescriptor* field;
    int index;
    const bool present = Locate(L, message, field, index);
    if (field->cpp_type() != Cpp::CPPTYPE_MESSAGE) throw ScriptFault(Describe(field) + " is not a message field");
    if (!present) return 0;
    auto tree = BoxArg<ReaderBox>(L, 1, kReaderMeta, "protobuf.c reader").tree;
    PushBox(L, kReaderMeta, ReaderBox{std::move(tree), &FieldValues::Nested(*message, field, index)});
    return 1;
}

int ReaderSize(lua_State* L) {
    const auto& message = LiveReader(L, 1);
    lua_pushinteger(L, FieldValues::Count(message, FieldArg(L, 2, message.GetDescriptor())));
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"_rmessage_new", Entry<ReaderNew>},
    {"_rmessage_delete", Entry<ReaderDelete>},
    {"_rmessage_integer", Entry<ReaderInteger>},
    {"_rmessage_int32", Entry<ReaderInteger>},
    {"_rmessage_int64", Entry<ReaderInteger>},
    {"_rmessage_int52", Entry<ReaderInteger>},
    {"_rmessage_uint52", Entry<ReaderInteger>},
    {"_rmessage_real", Entry<ReaderReal>},
    {"_rmessage_string", Entry<ReaderString>},
    {"_rmessage_message", Entry<ReaderMessage>},
    {"_rmessage_size", Entry<ReaderSize>},
    {nullptr, nullptr},
};

}  // namespace

void ReaderUserdata::Register(lua_State* L) {
    RegisterKind(L, kReaderMeta, Collect<ReaderBox>, kFunctions);
}

void ReaderUserdata::Check(lua_State* L, int index) {
    BoxArg<ReaderBox>(L, index, kReaderMeta, "protobuf.c reader");
}

}  // namespace luamods::protobufc
