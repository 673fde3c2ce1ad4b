#pragma once
// The control's members with the ids hosts may bind them by. One table for
// properties, methods and events, so an id is defined in one place only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pixmosa {

enum class MemberKind { Property, Method, Event };

struct MemberInfo {
    std::string_view name;
    std::uint32_t id;
    MemberKind kind;
};

inline constexpr std::array<MemberInfo, 18> kZXScreenMembers{{
    {"ToolTipText", 0x68030000, MemberKind::Property},
    {"ShowAttributes", 0x68030001, MemberKind::Property},
    {"SCRFile", 0x68030002, MemberKind::Property},
    {"SCRBytes", 0x68030003, MemberKind::Property},
    {"Picture", 0x68030004, MemberKind::Property},
    {"FlashEnabled", 0x68030005, MemberKind::Property},
    {"BorderStyle", 0x68030006, MemberKind::Property},
    {"GetColorPaletteColor", 0x60030008, MemberKind::Method},
    {"GetMonoPaletteColor", 0x60030009, MemberKind::Method},
    {"ResetColorPalette", 0x6003000B, MemberKind::Method},
    {"ResetMonoPalette", 0x6003000C, MemberKind::Method},
    {"SetColorPaletteColor", 0x6003000D, MemberKind::Method},
    {"SetMonoPaletteColor", 0x6003000E, MemberKind::Method},
    {"Point", 0x60030016, MemberKind::Method},
    {"MouseUp", 1, MemberKind::Event},
    {"MouseMove", 2, MemberKind::Event},
    {"Resize", 3, MemberKind::Event},
    {"PictureChanged", 4, MemberKind::Event},
}};

// Event ids restart at 1, so an id alone is ambiguous only across kinds; a
// host looking one up says which kind it means.
constexpr std::optional<MemberInfo> FindMemberById(std::uint32_t id, MemberKind kind) {
    for (const auto& m : kZXScreenMembers)
        if (m.id == id && m.kind == kind) return m;
    return std::nullopt;
}

constexpr std::optional<MemberInfo> FindMemberByName(std::string_view name) {
    for (const auto& m : kZXScreenMembers)
        if (m.name == name) return m;
    return std::nullopt;
}

} // namespace pixmosa
