#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::win32 {

// The program's texts are CP932; the W API is UTF-16. Converted at the boundary only.
std::wstring Cp932ToWide(std::string_view text);
std::string WideToCp932(std::wstring_view text);
// None when a character has no CP932 code (WideToCp932 puts "?" there).
std::optional<std::string> WideToCp932Exactly(std::wstring_view text);

// Paths are not texts of the program: they pass through the core as UTF-8, so that a file
// name with a character outside CP932 (José) comes back whole.
std::wstring PathToWide(std::string_view path);
std::string WideToPath(std::wstring_view path);
// For the file functions: a full path longer than MAX_PATH allows gets the extended-length
// prefix (\\?\, \\?\UNC\), which lets it through whatever the system's long-path policy.
std::wstring FilePathToWide(std::string_view path);

// The full path of a module of this process (the program's own for none), however long.
std::wstring ModuleFileName(void* module = nullptr);

}  // namespace qm::win32
