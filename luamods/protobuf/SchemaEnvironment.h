#pragma once
// The schemas of one protobuf.c environment: compiled FileDescriptorSets registered by scripts, the
// message types and enums they declare, and the dynamic messages that encode and decode them.
// ProtobufCModule gives scripts one of these per `_env_new`; readers and writers keep it alive through
// a shared_ptr because their messages come from its factory.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

namespace luamods::protobufc {

// The type codes scripts see from `_env_type`; a repeated field adds kRepeated.
enum FieldCode : int {
    kNoField = 0,
    kInt = 1,
    kReal = 2,
    kBool = 3,
    kEnum = 4,
    kString = 5,
    kMessage = 6,
    kFixed64 = 7,
    kFixed32 = 8,
    kBytes = 9,
    kInt64 = 10,
    kUint = 11,
    kRepeated = 128,
};

class SchemaEnvironment {
public:
    // The largest message the environment decodes; longer input is refused before parsing.
    static constexpr std::size_t kMaxMessageBytes = 64u << 20;
    // The most messages nested below the outermost one, the same on both sides so that whatever decodes
    // encodes again and the other way round.
    static constexpr int kMaxDepth = 100;

    SchemaEnvironment();
    SchemaEnvironment(const SchemaEnvironment&) = delete;
    SchemaEnvironment& operator=(const SchemaEnvironment&) = delete;

    // Adds every file of a serialized FileDescriptorSet, in the order of their imports. Either the
    // whole set is added or none of it: a set that does not parse, names an import that is neither in
    // the set nor registered before, or does not build throws std::runtime_error saying why. A file
    // registered again unchanged is accepted.
    void Register(std::string_view serializedSet);

    // A message type or enum by its full name (a leading '.' is allowed); nullptr when unknown.
    const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
    const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;

    // An empty message of the type, and the type's shared default instance (owned by the environment).
    std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);
    const google::protobuf::Message& DefaultInstance(const google::protobuf::Descriptor* type);

    // Parses `bytes` as a message of `type` (required fields may be missing, as when encoding). Throws
    // std::runtime_error naming the type when the input is longer than kMaxMessageBytes, is not a
    // message of that type or nests deeper than kMaxDepth.
    std::unique_ptr<google::protobuf::Message> Parse(const google::protobuf::Descriptor* type,
                                                     std::string_view bytes);

    // The code of a field as scripts see it, kRepeated added for a repeated field.
    static int CodeOf(const google::protobuf::FieldDescriptor* field);

    // The last failure of a registration or a decode, for `_last_error`.
    const std::string& LastError() const { return _lastError; }
    void SetLastError(std::string message) { _lastError = std::move(message); }

private:
    google::protobuf::DescriptorPool _pool;
    google::protobuf::DynamicMessageFactory _factory{&_pool};
    std::string _lastError;
};

}  // namespace luamods::protobufc
