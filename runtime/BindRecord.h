#pragma once
// The record of everything a binder has made visible to scripts: every class with its base and members,
// every enum, and each member's Lua-facing signature. The API reference and the language-server
// annotations are written from it (DocWriter), and the host looks classes up in it by full name.
//
// Type texts use the Lua language server's notation ("integer", "string[]", "engine.Vector3?"). A
// class or enum that is used in a signature before it is bound is named as soon as it is bound; one
// that is never bound reads as "userdata" (a class) or "integer" (an enum).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lua {

class BindRecord {
public:
    enum class ClassKind {
        Object,  // an engine object, reached through a weak handle
        Shared,  // a plain host object (or a class with static members only)
        Value,   // a value type, copied in and out
    };
    enum class MemberKind { Constructor, Method, StaticMethod, Property, StaticProperty, Field, StaticField };

    struct Param {
        std::string name;
        std::string type;
        std::string doc;  // what the parameter means, where its name does not say it
    };
    struct Overload {
        std::vector<Param> params;
        std::vector<std::string> returns;  // empty for no result
        std::string doc;                   // one line: what this call does for a script
    };
    // A parameter's meaning, given with a description: {"interval", "seconds between two calls"}.
    struct ParamNote {
        std::string name;
        std::string meaning;
    };
    struct Member {
        std::string name;
        MemberKind kind = MemberKind::Method;
        std::vector<Overload> overloads;  // constructors and methods
        std::string type;                 // properties and fields
        bool readable = false;
        bool writable = false;
        std::string doc;                  // properties and fields; a callable's are on its overloads

        bool IsStatic() const;
        bool IsCallable() const;
        // "Random(min: integer, max: integer): integer" for one overload, "name: type" for a property.
        std::string Signature(std::size_t overload = 0) const;
    };
    struct ClassEntry {
        std::string fullName;
        std::string base;  // full name of the base class, empty if none
        ClassKind kind = ClassKind::Shared;
        std::vector<Member> members;
        std::string doc;

        const Member* Find(std::string_view name) const;
        // The last segment of the full name: "Util" for "Thistlecombe.Util".
        std::string ShortName() const;
    };
    struct EnumEntry {
        std::string fullName;
        std::vector<std::pair<std::string, std::int64_t>> values;
        std::string doc;
    };

    const std::vector<ClassEntry>& classes() const;
    const std::vector<EnumEntry>& enums() const;
    // The class with this full name, or nullptr. The pointer stays valid until the next binding.
    const ClassEntry* GetType(std::string_view fullName) const;
    const EnumEntry* GetEnum(std::string_view fullName) const;

    // Type texts with their names filled in (see above).
    std::string Resolve(std::string_view text) const;

    // Every member, and every overload of a callable, that has no description, named as
    // "engine.GameObject.layer" or by its signature ("engine.GameObject.Create(name: string): ..."), in the
    // order of the reference. Empty when everything bound is described.
    std::vector<std::string> Undescribed() const;

    // Used by the binder. `typeKey` is the placeholder key of the C++ type (see detail/TypeText.h).
    ClassEntry& AddClass(const std::string& fullName, ClassKind kind, const std::string& typeKey);
    ClassEntry* FindClassMutable(std::string_view fullName);
    void AddMember(const std::string& classFullName, Member member);
    // Returns the index of the overload among the member's overloads.
    std::size_t AddOverload(const std::string& classFullName, const std::string& memberName, MemberKind kind,
                            Overload overload);
    // Describes one overload of a callable (`overload` is its index) or a property or field (`overload` 0),
    // with the meaning of the parameters its names do not explain. Throws std::logic_error for an empty
    // text, a text of more than one line, or a note on a parameter the overload does not have.
    void Describe(const std::string& classFullName, const std::string& memberName, MemberKind kind,
                  std::size_t overload, std::string text, const std::vector<ParamNote>& params);
    void DescribeClass(const std::string& classFullName, std::string text);
    void DescribeEnum(const std::string& enumFullName, std::string text);
    void SetBase(const std::string& classFullName, const std::string& baseText);
    void AddEnum(EnumEntry entry, const std::string& typeKey);

private:
    void Touch() { _dirty = true; }
    void Refresh() const;

    std::vector<ClassEntry> _raw;
    std::vector<EnumEntry> _enums;
    std::map<std::string, std::string, std::less<>> _names;  // placeholder key -> Lua name
    mutable std::vector<ClassEntry> _resolved;
    mutable bool _dirty = false;
};

}  // namespace lua
