#pragma once

#include <string>
#include <string_view>

namespace qm::win32 {

// The program's texts are CP932; the W API is UTF-16. Converted at the boundary only.
std::wstring Cp932ToWide(std::string_view text);
std::string WideToCp932(std::wstring_view text);

}  // namespace qm::win32
