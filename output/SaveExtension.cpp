#include "SaveExtension.h"

namespace varnex {

std::string SaveExtension(std::string_view sPath) {
    const auto dot = sPath.rfind('.');
    std::string_view ext = dot == std::string_view::npos ? sPath : sPath.substr(dot + 1);
    while (!ext.empty() && ext.front() == ' ')
        ext.remove_prefix(1);
    while (!ext.empty() && ext.back() == ' ')
        ext.remove_suffix(1);
    std::string out(ext);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

} // namespace varnex
