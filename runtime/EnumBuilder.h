#pragma once
// Describes an enum just bound; made by Binder::Enum.
//
//   b.Enum<engine::TextAnchor>("engine.TextAnchor").Doc("Where a text sits in its rectangle.");

#include <string>
#include <utility>

#include "runtime/BindRecord.h"

namespace lua {

class EnumBuilder {
public:
    EnumBuilder(BindRecord& record, std::string fullName) : _record(record), _fullName(std::move(fullName)) {}

    // One line; throws std::logic_error for an empty text or one of more than one line.
    EnumBuilder& Doc(std::string text) {
        _record.DescribeEnum(_fullName, std::move(text));
        return *this;
    }

private:
    BindRecord& _record;
    std::string _fullName;
};

}  // namespace lua
