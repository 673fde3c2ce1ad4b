#include "ConsoleText.h"

#ifdef _WIN32
#include "WidePath.h"
#include "WindowsApi.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <shellapi.h>
#endif

namespace varnex::cli {

#ifdef _WIN32

void TakeUtf8Arguments(int& argc, char**& argv) {
    int lCount = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &lCount);
    if (wide == nullptr) return;
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    texts.clear();
    for (int i = 0; i < lCount; ++i)
        texts.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    pointers.clear();
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    argc = lCount;
    argv = pointers.data();
}

namespace {
UINT g_lOldCodePage = 0;
void RestoreCodePage() {
    ::SetConsoleOutputCP(g_lOldCodePage);
}
bool IsConsole(DWORD lStream) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(lStream), &mode) != 0;
}
} // namespace

void UseUtf8Console() {
    if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
    g_lOldCodePage = ::GetConsoleOutputCP();
    if (g_lOldCodePage == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8)) return;
    // The console outlives the program; it gets its own code page back.
    std::atexit(RestoreCodePage);
}

#else

void TakeUtf8Arguments(int&, char**&) {}
void UseUtf8Console() {}

#endif

} // namespace varnex::cli
