#pragma once

#include <cstdint>
#include <string>

namespace vg {

// Column types of the content tables (the low four bits of a column's type byte).
enum ColumnType : std::uint8_t {
    kUInt8 = 1,
    kInt8 = 2,
    kUInt16 = 3,
    kInt16 = 4,
    kUInt32 = 7,
    kInt32 = 8,
    kText = 9,
};

// Type-byte flags: the column has a 3-byte entry in its rows record's prefix; the key column.
constexpr std::uint8_t kPrefixFlag = 0x40;
constexpr std::uint8_t kKeyFlag = 0x80;

// The text number that means "no text".
constexpr std::uint32_t kNoText = 0xFFFFFF;

// Bytes a cell of this type takes in a row; 0 for a type that cannot be read.
int CellSize(int type);

bool IsSignedType(int type);

// Sign-extends or truncates a value to what a cell of this numeric type can hold.
std::int64_t CastToType(std::int64_t value, int type);

// "UInt8" ... "Text", or "Type<n>" for any other value.
std::string ColumnTypeName(int type);

// The type named by ColumnTypeName, or 0 for an unknown name.
int ColumnTypeFromName(const std::string& name);

}  // namespace vg
