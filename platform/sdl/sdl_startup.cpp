#include "platform/sdl/sdl_startup.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace pondlet {

namespace {

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// ALSA's error handler type: file, line, function, error number, format, ...
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

XErrorHandler XlibDefaultHandler = nullptr;
int SkipLateWakeUp(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return XlibDefaultHandler ? XlibDefaultHandler(display, error) : 0;
}

}  // namespace

bool ChooseVideoDriver(std::string& why) {
    if (IsSet("SDL_VIDEODRIVER")) return true;
    std::string drivers;
    if (IsSet("DISPLAY")) drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

void SilenceAlsa() {
    // SDL opens ALSA itself, later; the library loaded here is the same one,
    // so the handler set now is the one it prints through. It stays loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&QuietAlsaError);
}

void IgnoreLateWakeUps() {
    // The same Xlib that SDL uses (it may load it itself, later); the
    // reference taken here keeps it loaded, so the handler stays valid.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) return;
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"))) {
        // The handler found the first time is Xlib's own; later calls find
        // this one back, or SDL's, which hands errors on to this one.
        const XErrorHandler previous = set(&SkipLateWakeUp);
        if (!XlibDefaultHandler && previous != &SkipLateWakeUp) XlibDefaultHandler = previous;
    }
}

namespace {
constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
bool BusAddressSetByUs = false;
}  // namespace

void NoSessionBusLaunch() {
    const char* address = std::getenv(kBusVariable);
    if (address && *address) return;
    setenv(kBusVariable, "disabled:", 1);
    BusAddressSetByUs = true;
}

std::vector<char*> EnvironmentForChildren() {
    std::vector<char*> env;
    const size_t nameLength = sizeof kBusVariable - 1;
    for (char** e = environ; *e; ++e) {
        const bool ours = std::strncmp(*e, kBusVariable, nameLength) == 0 && (*e)[nameLength] == '=';
        if (!(ours && BusAddressSetByUs)) env.push_back(*e);
    }
    env.push_back(nullptr);
    return env;
}

}  // namespace pondlet
