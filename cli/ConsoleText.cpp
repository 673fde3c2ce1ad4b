#include "ConsoleText.h"

#ifdef _WIN32
#include "TextEncoding.h"
#include "WidePath.h"
#include "WindowsApi.h"

#include <algorithm>
#include <cerrno>
#include <streambuf>
#include <string>
#include <vector>

#include <io.h>
#include <shellapi.h>
#else
#include <unistd.h>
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

// One standard stream, and the console window it shows in (none for a
// file or a pipe). Text arrives in chunks that may end inside a character;
// its first bytes wait here for the rest, since the console takes whole
// characters only.
class ConsoleStream {
public:
    explicit ConsoleStream(DWORD lWhich) {
        const HANDLE h = ::GetStdHandle(lWhich);
        DWORD mode = 0;
        if (h != nullptr && h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &mode)) m_h = h;
    }
    ~ConsoleStream() {
        // A character never completed is shown as the bytes it holds.
        if (!m_sPending.empty()) Show(WideText(m_sPending));
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

    bool IsConsole() const { return m_h != nullptr; }

    bool Write(const char* p, std::size_t n) {
        m_sPending.append(p, n);
        const std::size_t lWhole = WholeCharactersLength(m_sPending);
        const std::wstring wide = WideText(std::string_view(m_sPending).substr(0, lWhole));
        m_sPending.erase(0, lWhole);
        return Show(wide);
    }

private:
    bool Show(std::wstring_view wide) {
        // Older consoles refuse a single write much over 64 KiB.
        constexpr std::size_t kChunk = 8192;
        while (!wide.empty()) {
            const DWORD lAsked = static_cast<DWORD>(std::min(wide.size(), kChunk));
            DWORD lShown = 0;
            if (!::WriteConsoleW(m_h, wide.data(), lAsked, &lShown, nullptr) || lShown == 0)
                return false;
            wide.remove_prefix(lShown);
        }
        return true;
    }

    HANDLE m_h = nullptr;
    std::string m_sPending;
};

// The console behind standard output (1) or standard error (2), looked up
// once, or null.
ConsoleStream* ConsoleOf(int lStream) {
    static ConsoleStream out(STD_OUTPUT_HANDLE);
    static ConsoleStream err(STD_ERROR_HANDLE);
    ConsoleStream& stream = lStream == 1 ? out : err;
    return stream.IsConsole() ? &stream : nullptr;
}

} // namespace

long WriteStandardStream(int lStream, const char* p, std::size_t n) {
    if (ConsoleStream* console = ConsoleOf(lStream)) {
        if (console->Write(p, n)) return static_cast<long>(n);
        errno = EIO;
        return -1;
    }
    return ::_write(lStream, p, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
}

namespace {

// Standard error unbuffered, as std::cerr is, but through the console.
class ConsoleErrorBuffer : public std::streambuf {
protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return WriteStandardStream(2, &c, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* p, std::streamsize n) override {
        return WriteStandardStream(2, p, static_cast<std::size_t>(n)) < 0 ? 0 : n;
    }
};

} // namespace

void UseConsoleForErrors(std::ostream& err) {
    if (ConsoleOf(2) == nullptr) return;
    // Never destroyed: the stream library flushes std::cerr after every
    // static object of the program is gone.
    static auto* const buffer = new ConsoleErrorBuffer;
    err.rdbuf(buffer);
}

#else

void TakeUtf8Arguments(int&, char**&) {}

long WriteStandardStream(int lStream, const char* p, std::size_t n) {
    return static_cast<long>(::write(lStream, p, n));
}

void UseConsoleForErrors(std::ostream&) {}

#endif

} // namespace varnex::cli
