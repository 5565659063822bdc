// Loses one block on purpose, for the checks that the sanitizer build's
// suppressions of system libraries (scripts/lsan-system-libraries.supp) let
// a leak inside such a library pass and still report one of our own code.
//   leakplant ours      loses the block in this program's own function
//   leakplant desktop   loses a string the D-Bus library made
// Exits 0 when LeakSanitizer has nothing to report, 77 when the D-Bus library
// cannot be loaded, 2 for another argument.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

// An uncommon size, which the report names.
constexpr std::size_t kBlockSize = 4093;

// Holds the block for a moment, then forgets it.
void* volatile g_block = nullptr;

[[gnu::noinline]] void LoseOurBlock() {
    g_block = std::malloc(kBlockSize);
    g_block = nullptr;
}

// The library's allocation wrappers hand over to malloc by a jump, which
// leaves no frame of theirs on the stack: a string, built by the library's
// own string functions, has one.
[[gnu::noinline]] bool LoseADesktopLibraryBlock() {
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW);
    void* symbol = library ? dlsym(library, "dbus_address_escape_value") : nullptr;
    if (!symbol) return false;
    char* (*escape)(const char*) = nullptr;
    std::memcpy(&escape, &symbol, sizeof escape);
    g_block = escape("a value long enough to leave the library's own buffer");
    g_block = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "ours") == 0) {
        LoseOurBlock();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "desktop") == 0)
        return LoseADesktopLibraryBlock() ? 0 : 77;
    return 2;
}
