/*
 * Turns column type codes into cell widths, value ranges and names, and names back into codes. The
 * functions compare the whole code, so a type byte must lose its flag bits first: 0x83, a UInt16
 * with the key flag, would count as unknown.
 */
#include "database/ColumnType.h"

namespace vg {

int CellSize(int type) {
    switch (type) {
        case kUInt8:
        case kInt8:
            return 1;
        case kUInt16:
        case kInt16:
            return 2;
        case kUInt32:
        case kInt32:
            return 4;
        // The cell holds a 3-byte text number; the text itself is stored elsewhere.
        case kText:
            return 3;
        default:
            return 0;
    }
}

bool IsSignedType(int type) {
    return type == kInt8 || type == kInt16 || type == kInt32;
}

// For example, 255 becomes -1 as Int8, and 70000 becomes 4464 as UInt16. Text and unknown types
// return the value unchanged.
std::int64_t CastToType(std::int64_t value, int type) {
    switch (type) {
        case kUInt8:
            return static_cast<std::uint8_t>(value);
        case kInt8:
            return static_cast<std::int8_t>(value);
        case kUInt16:
            return static_cast<std::uint16_t>(value);
        case kInt16:
            return static_cast<std::int16_t>(value);
        case kUInt32:
            return static_cast<std::uint32_t>(value);
        case kInt32:
            return static_cast<std::int32_t>(value);
        default:
            return value;
    }
}

namespace {
struct TypeName {
    int type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {{kUInt8, "UInt8"}, {kInt8, "Int8"},     {kUInt16, "UInt16"},
                                   {kInt16, "Int16"}, {kUInt32, "UInt32"}, {kInt32, "Int32"},
                                   {kText, "Text"}};
}  // namespace

std::string ColumnTypeName(int type) {
    for (const auto& entry : kTypeNames)
        if (entry.type == type) return entry.name;
    return "Type" + std::to_string(type);
}

int ColumnTypeFromName(const std::string& name) {
    for (const auto& entry : kTypeNames)
        if (name == entry.name) return entry.type;
    return 0;
}

}  // namespace vg
