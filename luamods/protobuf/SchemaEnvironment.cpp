#include "luamods/protobuf/SchemaEnvironment.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/coded_stream.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace luamods::protobufc {

namespace gp = google::protobuf;

namespace {

// Gathers the pool's complaints about a file so that a failed registration can say what was wrong.
class CollectingErrors : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& elementName, const gp::Message*,
                  ErrorLocation, const std::string& message) override {
        if (!text.empty()) text += "; ";
        text += filename + ": " + (elementName.empty() ? "" : elementName + ": ") + message;
    }
    std::string text;
};

std::string_view WithoutLeadingDot(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

// The files of `set` ordered so that each comes after the files of the set it imports. Imports outside
// the set must already be in `pool`.
std::vector<const gp::FileDescriptorProto*> InImportOrder(const gp::FileDescriptorSet& set,
                                                          const gp::DescriptorPool& pool) {
    std::map<std::string, const gp::FileDescriptorProto*> pending;
    for (const auto& file : set.file()) {
        if (file.name().empty()) throw std::runtime_error("a file of the descriptor set has no name");
        if (!pending.emplace(file.name(), &file).second)
            throw std::runtime_error("the descriptor set holds the file '" + file.name() + "' twice");
    }
    std::vector<const gp::FileDescriptorProto*> ordered;
    std::set<std::string> placed;
    while (!pending.empty()) {
        bool progressed = false;
        for (auto it = pending.begin(); it != pending.end();) {
            bool ready = true;
            for (const auto& dependency : it->second->dependency()) {
                if (placed.count(dependency) || (!pending.count(dependency) && pool.FindFileByName(dependency)))
                    continue;
                if (!pending.count(dependency))
                    throw std::runtime_error("'" + it->first + "' imports '" + dependency +
                                             "', which is neither in the set nor registered before");
                ready = false;
                break;
            }
            if (!ready) {
                ++it;
                continue;
            }
            ordered.push_back(it->second);
            placed.insert(it->first);
            it = pending.erase(it);
            progressed = true;
        }
        if (!progressed) throw std::runtime_error("the files of the descriptor set import each other in a cycle");
    }
    return ordered;
}

void BuildAll(gp::DescriptorPool& pool, const std::vector<const gp::FileDescriptorProto*>& files) {
    for (const auto* file : files) {
        CollectingErrors errors;
        if (!pool.BuildFileCollectingErrors(*file, &errors))
            throw std::runtime_error("cannot register '" + file->name() + "': " + errors.text);
    }
}

// The highest field number, plus one: the exclusive end of an extension range that goes "to max".
constexpr int kPastLastFieldNumber = gp::FieldDescriptor::kMaxNumber + 1;

// A schema parser written in Lua writes "extensions N to max" with an end of -1.
void EndOpenExtensionRanges(gp::DescriptorProto& message) {
    for (auto& range : *message.mutable_extension_range())
        if (range.end() == -1) range.set_end(kPastLastFieldNumber);
    for (auto& nested : *message.mutable_nested_type()) EndOpenExtensionRanges(nested);
}

// The file of google/protobuf/descriptor.proto that libprotobuf is built with: every environment has
// its types, so that scripts can encode a FileDescriptorSet of their own and register it.
const gp::FileDescriptor* BuiltInDescriptorFile() { return gp::FileDescriptorProto::descriptor()->file(); }

}  // namespace

SchemaEnvironment::SchemaEnvironment() {
    gp::FileDescriptorProto builtIn;
    BuiltInDescriptorFile()->CopyTo(&builtIn);
    if (!_pool.BuildFile(builtIn)) throw std::runtime_error("cannot build the descriptor types into a schema environment");
}

void SchemaEnvironment::Register(std::string_view serializedSet) {
    gp::FileDescriptorSet set;
    if (serializedSet.size() > kMaxMessageBytes ||
        !set.ParseFromArray(serializedSet.data(), static_cast<int>(serializedSet.size())))
        throw std::runtime_error("the schema is not a compiled FileDescriptorSet (protoc -o)");
    // The built-in descriptor types stay as they are; a set that brings its own copy of them (protoc
    // --include_imports does) uses the built-in one.
    auto& files = *set.mutable_file();
    for (int i = files.size() - 1; i >= 0; --i)
        if (files.Get(i).name() == BuiltInDescriptorFile()->name()) files.DeleteSubrange(i, 1);
    for (auto& file : files)
        for (auto& message : *file.mutable_message_type()) EndOpenExtensionRanges(message);
    const auto ordered = InImportOrder(set, _pool);
    // A trial build on top of the registered files first: a set that fails leaves the pool as it was.
    {
        gp::DescriptorPool trial(&_pool);
        BuildAll(trial, ordered);
    }
    BuildAll(_pool, ordered);
}

const gp::Descriptor* SchemaEnvironment::FindMessage(std::string_view name) const {
    return _pool.FindMessageTypeByName(std::string(WithoutLeadingDot(name)));
}

const gp::EnumDescriptor* SchemaEnvironment::FindEnum(std::string_view name) const {
    return _pool.FindEnumTypeByName(std::string(WithoutLeadingDot(name)));
}

std::unique_ptr<gp::Message> SchemaEnvironment::NewMessage(const gp::Descriptor* type) {
    return std::unique_ptr<gp::Message>(_factory.GetPrototype(type)->New());
}

const gp::Message& SchemaEnvironment::DefaultInstance(const gp::Descriptor* type) {
    return *_factory.GetPrototype(type);
}

std::unique_ptr<gp::Message> SchemaEnvironment::Parse(const gp::Descriptor* type, std::string_view bytes) {
    if (bytes.size() > kMaxMessageBytes)
        throw std::runtime_error("a " + type->full_name() + " of " + std::to_string(bytes.size()) +
                                 " bytes is longer than the limit of " + std::to_string(kMaxMessageBytes) +
                                 " bytes");
    auto message = NewMessage(type);
    gp::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    input.SetRecursionLimit(kMaxDepth);
    if (!message->MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage())
        throw std::runtime_error("the " + std::to_string(bytes.size()) + " bytes are not a valid " +
                                 type->full_name() + " (truncated, corrupt or nested deeper than " +
                                 std::to_string(kMaxDepth) + ")");
    return message;
}

int SchemaEnvironment::CodeOf(const gp::FieldDescriptor* field) {
    int code = kNoField;
    switch (field->type()) {
        case gp::FieldDescriptor::TYPE_DOUBLE:
        case gp::FieldDescriptor::TYPE_FLOAT: code = kReal; break;
        case gp::FieldDescriptor::TYPE_INT64:
        case gp::FieldDescriptor::TYPE_SINT64: code = kInt64; break;
        case gp::FieldDescriptor::TYPE_INT32:
        case gp::FieldDescriptor::TYPE_SINT32: code = kInt; break;
        case gp::FieldDescriptor::TYPE_UINT32:
        case gp::FieldDescriptor::TYPE_UINT64: code = kUint; break;
        case gp::FieldDescriptor::TYPE_FIXED32:
        case gp::FieldDescriptor::TYPE_SFIXED32: code = kFixed32; break;
        case gp::FieldDescriptor::TYPE_FIXED64:
        case gp::FieldDescriptor::TYPE_SFIXED64: code = kFixed64; break;
        case gp::FieldDescriptor::TYPE_BOOL: code = kBool; break;
        case gp::FieldDescriptor::TYPE_STRING: code = kString; break;
        case gp::FieldDescriptor::TYPE_BYTES: code = kBytes; break;
        case gp::FieldDescriptor::TYPE_ENUM: code = kEnum; break;
        case gp::FieldDescriptor::TYPE_MESSAGE:
        case gp::FieldDescriptor::TYPE_GROUP: code = kMessage; break;
    }
    return field->is_repeated() ? code | kRepeated : code;
}

}  // namespace luamods::protobufc
