#include "runtime/BindRecord.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/detail/TypeText.h"

namespace lua {

bool BindRecord::Member::IsStatic() const {
    return kind == MemberKind::Constructor || kind == MemberKind::StaticMethod ||
           kind == MemberKind::StaticProperty || kind == MemberKind::StaticField;
}

bool BindRecord::Member::IsCallable() const {
    return kind == MemberKind::Constructor || kind == MemberKind::Method || kind == MemberKind::StaticMethod;
}

std::string BindRecord::Member::Signature(std::size_t index) const {
    if (!IsCallable()) return name + ": " + type;
    std::string text = name + "(";
    if (index < overloads.size()) {
        const Overload& o = overloads[index];
        for (std::size_t i = 0; i < o.params.size(); ++i) {
            if (i) text += ", ";
            text += o.params[i].name + ": " + o.params[i].type;
        }
        text += ")";
        for (std::size_t i = 0; i < o.returns.size(); ++i) text += (i ? ", " : ": ") + o.returns[i];
    } else {
        text += ")";
    }
    return text;
}

const BindRecord::Member* BindRecord::ClassEntry::Find(std::string_view memberName) const {
    for (const auto& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

std::string BindRecord::ClassEntry::ShortName() const {
    auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

std::string BindRecord::Resolve(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != detail::kPlaceholderOpen) {
            out += text[i++];
            continue;
        }
        auto close = text.find(detail::kPlaceholderClose, i);
        if (close == std::string_view::npos || close < i + 2) {  // malformed: keep the rest as it is
            out += text.substr(i);
            break;
        }
        char kind = text[i + 1];
        std::string_view key = text.substr(i + 2, close - i - 2);
        auto it = _names.find(key);
        if (it != _names.end()) out += it->second;
        else out += kind == 'E' ? "integer" : "userdata";
        i = close + 1;
    }
    return out;
}

void BindRecord::Refresh() const {
    if (!_dirty) return;
    _resolved = _raw;
    for (auto& c : _resolved) {
        c.base = Resolve(c.base);
        for (auto& m : c.members) {
            m.type = Resolve(m.type);
            for (auto& o : m.overloads) {
                for (auto& p : o.params) p.type = Resolve(p.type);
                for (auto& r : o.returns) r = Resolve(r);
            }
        }
    }
    _dirty = false;
}

const std::vector<BindRecord::ClassEntry>& BindRecord::classes() const {
    Refresh();
    return _resolved;
}

const std::vector<BindRecord::EnumEntry>& BindRecord::enums() const { return _enums; }

const BindRecord::ClassEntry* BindRecord::GetType(std::string_view fullName) const {
    for (const auto& c : classes())
        if (c.fullName == fullName) return &c;
    return nullptr;
}

const BindRecord::EnumEntry* BindRecord::GetEnum(std::string_view fullName) const {
    for (const auto& e : _enums)
        if (e.fullName == fullName) return &e;
    return nullptr;
}

BindRecord::ClassEntry& BindRecord::AddClass(const std::string& fullName, ClassKind kind,
                                             const std::string& typeKey) {
    if (auto* existing = FindClassMutable(fullName)) return *existing;
    ClassEntry entry;
    entry.fullName = fullName;
    entry.kind = kind;
    _raw.push_back(std::move(entry));
    _names[typeKey] = fullName;
    Touch();
    return _raw.back();
}

BindRecord::ClassEntry* BindRecord::FindClassMutable(std::string_view fullName) {
    for (auto& c : _raw)
        if (c.fullName == fullName) return &c;
    return nullptr;
}

void BindRecord::AddMember(const std::string& classFullName, Member member) {
    ClassEntry* c = FindClassMutable(classFullName);
    if (!c) throw std::logic_error("BindRecord: unknown class " + classFullName);
    for (auto& m : c->members) {
        if (m.name == member.name && m.kind == member.kind) {
            m = std::move(member);
            Touch();
            return;
        }
    }
    c->members.push_back(std::move(member));
    Touch();
}

std::size_t BindRecord::AddOverload(const std::string& classFullName, const std::string& memberName,
                                    MemberKind kind, Overload overload) {
    ClassEntry* c = FindClassMutable(classFullName);
    if (!c) throw std::logic_error("BindRecord: unknown class " + classFullName);
    Touch();
    for (auto& m : c->members) {
        if (m.name == memberName && m.kind == kind) {
            m.overloads.push_back(std::move(overload));
            return m.overloads.size() - 1;
        }
    }
    Member m;
    m.name = memberName;
    m.kind = kind;
    m.overloads.push_back(std::move(overload));
    c->members.push_back(std::move(m));
    return 0;
}

namespace {

void CheckDescription(const std::string& text, const std::string& what) {
    if (text.empty()) throw std::logic_error("the description of " + what + " is empty");
    if (text.find_first_of("\r\n") != std::string::npos)
        throw std::logic_error("the description of " + what + " is more than one line");
}

}  // namespace

void BindRecord::Describe(const std::string& classFullName, const std::string& memberName, MemberKind kind,
                          std::size_t overload, std::string text, const std::vector<ParamNote>& params) {
    const std::string what = classFullName + "." + memberName;
    CheckDescription(text, what);
    ClassEntry* c = FindClassMutable(classFullName);
    if (!c) throw std::logic_error("BindRecord: unknown class " + classFullName);
    auto m = std::find_if(c->members.begin(), c->members.end(),
                          [&](const Member& e) { return e.name == memberName && e.kind == kind; });
    if (m == c->members.end()) throw std::logic_error("BindRecord: " + what + " is not bound");
    Touch();
    if (!m->IsCallable()) {
        if (!params.empty()) throw std::logic_error("a note on a parameter of " + what + ", which takes none");
        m->doc = std::move(text);
        return;
    }
    if (overload >= m->overloads.size()) throw std::logic_error("BindRecord: " + what + " has no such overload");
    Overload& o = m->overloads[overload];
    for (const auto& note : params) {
        CheckDescription(note.meaning, what + "'s parameter " + note.name);
        auto p = std::find_if(o.params.begin(), o.params.end(), [&](const Param& e) { return e.name == note.name; });
        if (p == o.params.end()) throw std::logic_error(what + " has no parameter '" + note.name + "'");
        p->doc = note.meaning;
    }
    o.doc = std::move(text);
}

void BindRecord::DescribeClass(const std::string& classFullName, std::string text) {
    CheckDescription(text, classFullName);
    ClassEntry* c = FindClassMutable(classFullName);
    if (!c) throw std::logic_error("BindRecord: unknown class " + classFullName);
    c->doc = std::move(text);
    Touch();
}

void BindRecord::DescribeEnum(const std::string& enumFullName, std::string text) {
    CheckDescription(text, enumFullName);
    auto it = std::find_if(_enums.begin(), _enums.end(), [&](auto& e) { return e.fullName == enumFullName; });
    if (it == _enums.end()) throw std::logic_error("BindRecord: unknown enum " + enumFullName);
    it->doc = std::move(text);
}

std::vector<std::string> BindRecord::Undescribed() const {
    std::vector<const ClassEntry*> sorted;
    for (const auto& c : classes()) sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->fullName < b->fullName; });
    std::vector<std::string> missing;
    for (const auto* c : sorted) {
        for (const auto& m : c->members) {
            if (!m.IsCallable()) {
                if (m.doc.empty()) missing.push_back(c->fullName + "." + m.name);
                continue;
            }
            for (std::size_t i = 0; i < m.overloads.size(); ++i)
                if (m.overloads[i].doc.empty()) missing.push_back(c->fullName + "." + m.Signature(i));
        }
    }
    return missing;
}

void BindRecord::SetBase(const std::string& classFullName, const std::string& baseText) {
    ClassEntry* c = FindClassMutable(classFullName);
    if (!c) throw std::logic_error("BindRecord: unknown class " + classFullName);
    c->base = baseText;
    Touch();
}

void BindRecord::AddEnum(EnumEntry entry, const std::string& typeKey) {
    if (!typeKey.empty()) _names[typeKey] = entry.fullName;
    auto it = std::find_if(_enums.begin(), _enums.end(), [&](auto& e) { return e.fullName == entry.fullName; });
    if (it != _enums.end()) *it = std::move(entry);
    else _enums.push_back(std::move(entry));
    Touch();
}

}  // namespace lua
