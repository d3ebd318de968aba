#pragma once
// Writes the binding record as documentation: a Markdown API reference, and annotation files for the
// Lua language server (one ---@meta file per class and per enum, plus one declaring the namespace
// tables). Files are written to a temporary name and renamed into place.

#include <filesystem>
#include <string>

#include "runtime/BindRecord.h"

namespace lua {

class DocWriter {
public:
    // Throws std::runtime_error when a file cannot be written.
    static void WriteMarkdown(const BindRecord& record, const std::filesystem::path& path);
    static void WriteAnnotations(const BindRecord& record, const std::filesystem::path& directory);

    // The texts themselves.
    static std::string Markdown(const BindRecord& record);
    static std::string Annotations(const BindRecord::ClassEntry& entry);
    static std::string Annotations(const BindRecord::EnumEntry& entry);
    static std::string Namespaces(const BindRecord& record);
};

}  // namespace lua
