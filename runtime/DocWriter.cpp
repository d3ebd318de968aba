#include "runtime/DocWriter.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace lua {

namespace {

using Kind = BindRecord::MemberKind;

const char* KindText(Kind kind) {
    switch (kind) {
        case Kind::Constructor: return "constructor";
        case Kind::Method: return "method";
        case Kind::StaticMethod: return "static method";
        case Kind::Property: return "property";
        case Kind::StaticProperty: return "static property";
        case Kind::Field: return "field";
        case Kind::StaticField: return "static field";
    }
    return "?";
}

const char* ClassKindText(BindRecord::ClassKind kind) {
    switch (kind) {
        case BindRecord::ClassKind::Object: return "engine object (held by a weak handle)";
        case BindRecord::ClassKind::Shared: return "host class";
        case BindRecord::ClassKind::Value: return "value type (copied)";
    }
    return "?";
}

std::string EscapeCell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

std::vector<const BindRecord::ClassEntry*> SortedClasses(const BindRecord& record) {
    std::vector<const BindRecord::ClassEntry*> sorted;
    for (const auto& c : record.classes()) sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->fullName < b->fullName; });
    return sorted;
}

bool IsKeyword(const std::string& name) {
    static const std::set<std::string> keywords = {"and",  "break", "do",  "else", "elseif", "end",
                                                   "false", "for",  "function", "goto", "if", "in",
                                                   "local", "nil",  "not", "or",   "repeat", "return",
                                                   "then",  "true", "until", "while"};
    return keywords.count(name) > 0;
}

std::string ParamName(const std::string& name) { return IsKeyword(name) ? name + "_" : name; }

std::string FunType(const BindRecord::Overload& o) {
    std::string text = "fun(";
    for (std::size_t i = 0; i < o.params.size(); ++i) {
        if (i) text += ", ";
        text += ParamName(o.params[i].name) + ": " + o.params[i].type;
    }
    text += ")";
    for (std::size_t i = 0; i < o.returns.size(); ++i) text += (i ? ", " : ": ") + o.returns[i];
    return text;
}

// "Shows the object. `value`: true to show it." for the reference's description column.
std::string DescriptionCell(const std::string& doc, const std::vector<BindRecord::Param>& params) {
    std::string text = doc;
    for (const auto& p : params) {
        if (p.doc.empty()) continue;
        text += " `" + p.name + "`: " + p.doc;
        if (!p.doc.ends_with('.')) text += ".";
    }
    return EscapeCell(text);
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
        out << text;
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

std::string DocWriter::Markdown(const BindRecord& record) {
    const auto classes = SortedClasses(record);
    std::string out = "# Script API reference\n\n";
    out += "Generated from the runtime's bindings: " + std::to_string(classes.size()) + " classes, " +
           std::to_string(record.enums().size()) + " enums.\n";
    for (const auto* c : classes) {
        out += "\n## " + c->fullName + "\n\n";
        if (!c->doc.empty()) out += c->doc + "\n\n";
        out += std::string(c->kind == BindRecord::ClassKind::Object ? "An " : "A ") + ClassKindText(c->kind) + ".";
        if (!c->base.empty()) out += " Base: `" + c->base + "`.";
        out += "\n";
        if (c->members.empty()) continue;
        out += "\n| Member | Kind | Signature | Description |\n|---|---|---|---|\n";
        for (const auto& m : c->members) {
            if (m.IsCallable()) {
                for (std::size_t i = 0; i < m.overloads.size(); ++i)
                    out += "| `" + m.name + "` | " + KindText(m.kind) + " | `" + EscapeCell(m.Signature(i)) + "` | " +
                           DescriptionCell(m.overloads[i].doc, m.overloads[i].params) + " |\n";
            } else {
                std::string access = m.writable ? "read/write" : "read-only";
                out += "| `" + m.name + "` | " + KindText(m.kind) + ", " + access + " | `" + EscapeCell(m.Signature()) +
                       "` | " + EscapeCell(m.doc) + " |\n";
            }
        }
    }
    if (!record.enums().empty()) {
        out += "\n## Enums\n";
        for (const auto& e : record.enums()) {
            out += "\n### " + e.fullName + "\n\n";
            if (!e.doc.empty()) out += e.doc + "\n\n";
            out += "| Name | Value |\n|---|---|\n";
            for (const auto& [name, value] : e.values) out += "| `" + name + "` | " + std::to_string(value) + " |\n";
        }
    }
    return out;
}

std::string DocWriter::Annotations(const BindRecord::ClassEntry& c) {
    std::string out = "---@meta\n-- Generated from the runtime's bindings; do not edit.\n\n";
    if (!c.doc.empty()) out += "---" + c.doc + "\n";
    out += "---@class " + c.fullName;
    if (!c.base.empty()) out += " : " + c.base;
    out += "\n";
    for (const auto& m : c.members)
        if (!m.IsCallable()) out += "---@field " + m.name + " " + m.type + (m.doc.empty() ? "" : " " + m.doc) + "\n";
    for (const auto& m : c.members)
        if (m.kind == Kind::Constructor)
            for (const auto& o : m.overloads) out += "---@overload " + FunType(o) + "\n";  // Class(...)
    out += c.fullName + " = {}\n";

    for (const auto& m : c.members) {
        if (!m.IsCallable() || m.overloads.empty()) continue;
        const auto& first = m.overloads.front();
        out += "\n";
        // The language server shows one description for all overloads: the first one's, then the others'
        // each after its signature.
        if (!first.doc.empty()) out += "---" + first.doc + "\n";
        for (std::size_t i = 1; i < m.overloads.size(); ++i) {
            const auto& o = m.overloads[i];
            if (o.doc.empty()) continue;
            out += "---\n---`" + m.Signature(i) + "`: " + o.doc;
            for (const auto& p : o.params)
                if (!p.doc.empty()) out += " `" + p.name + "`: " + p.doc + (p.doc.ends_with('.') ? "" : ".");
            out += "\n";
        }
        for (const auto& p : first.params)
            out += "---@param " + ParamName(p.name) + " " + p.type + (p.doc.empty() ? "" : " " + p.doc) + "\n";
        for (const auto& r : first.returns) out += "---@return " + r + "\n";
        for (std::size_t i = 1; i < m.overloads.size(); ++i) out += "---@overload " + FunType(m.overloads[i]) + "\n";
        out += "function " + c.fullName + (m.kind == Kind::Method ? ":" : ".") + m.name + "(";
        for (std::size_t i = 0; i < first.params.size(); ++i) out += (i ? ", " : "") + ParamName(first.params[i].name);
        out += ") end\n";
    }
    return out;
}

std::string DocWriter::Annotations(const BindRecord::EnumEntry& e) {
    std::string out = "---@meta\n-- Generated from the runtime's bindings; do not edit.\n\n";
    if (!e.doc.empty()) out += "---" + e.doc + "\n";
    out += "---@enum " + e.fullName + "\n" + e.fullName + " = {\n";
    for (const auto& [name, value] : e.values) out += "    " + name + " = " + std::to_string(value) + ",\n";
    out += "}\n";
    return out;
}

std::string DocWriter::Namespaces(const BindRecord& record) {
    std::set<std::string> bound;
    for (const auto& c : record.classes()) bound.insert(c.fullName);
    for (const auto& e : record.enums()) bound.insert(e.fullName);
    std::set<std::string> namespaces;
    for (const auto& name : bound)
        for (auto dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1))
            if (!bound.count(name.substr(0, dot))) namespaces.insert(name.substr(0, dot));
    std::vector<std::string> ordered(namespaces.begin(), namespaces.end());  // a set sorts parents first
    std::string out = "---@meta\n-- Generated from the runtime's bindings; do not edit.\n\n";
    for (const auto& name : ordered) out += name + " = {}\n";
    return out;
}

void DocWriter::WriteMarkdown(const BindRecord& record, const std::filesystem::path& path) {
    WriteFileAtomically(path, Markdown(record));
}

void DocWriter::WriteAnnotations(const BindRecord& record, const std::filesystem::path& directory) {
    WriteFileAtomically(directory / "_namespaces.lua", Namespaces(record));
    for (const auto& c : record.classes()) WriteFileAtomically(directory / (c.fullName + ".lua"), Annotations(c));
    for (const auto& e : record.enums()) WriteFileAtomically(directory / (e.fullName + ".lua"), Annotations(e));
}

}  // namespace lua
