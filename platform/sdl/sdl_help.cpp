// The help pages: HTML beside the program, opened in the desktop's browser.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_helpers.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_startup.h"

namespace pondlet {

namespace {

bool OnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty()) dir = ".";
        const std::string full = dir + "/" + program;
        if (access(full.c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// xdg-open can only start a browser when the desktop names one for HTML.
bool DesktopHasHtmlHandler() {
    if (!OnPath("xdg-open") || !OnPath("xdg-mime")) return false;
    FILE* p = popen("xdg-mime query default text/html 2>/dev/null", "r");
    if (!p) return false;
    char buf[256] = {};
    const bool any = std::fgets(buf, sizeof buf, p) != nullptr && buf[0] != '\n' && buf[0] != 0;
    pclose(p);
    return any;
}

}  // namespace

// The intermediate child starts the browser and watches it for a moment: a
// browser that cannot start (not installed after all, or refusing to run, as
// chromium does for root without --no-sandbox) exits at once with an error
// status, and the intermediate passes that on. One still running when the
// moment is over, or one that handed the page to a running browser and ended
// well, has started. The browser then outlives nothing of ours (it is in a
// session of its own, and init reaps it) and leaves no zombie.
bool SdlPlatform::StartBrowser(const std::vector<std::string>& command, int watchMs,
                               const std::function<void()>& whileWaiting) {
    if (command.empty()) return false;
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env = EnvironmentForChildren();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild < 0) _exit(1);
        if (grandchild == 0) {
            execvpe(argv[0], argv.data(), env.data());
            _exit(127);
        }
        const struct timespec step{0, 5 * 1000 * 1000};
        for (int waited = 0; waited < watchMs; waited += 5) {
            int status = 0;
            const pid_t done = waitpid(grandchild, &status, WNOHANG);
            if (done == grandchild) _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
            if (done < 0) _exit(1);
            nanosleep(&step, nullptr);
        }
        _exit(0);
    }
    // The game's window stays alive while the browser is watched.
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return false;
        if (whileWaiting) whileWaiting();
        const struct timespec step{0, 5 * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string SdlPlatform::NoBrowserText(const std::string& helpIndex) {
    return "No web browser could be started to show the help pages.\n\nThey are in the file " +
           helpIndex;
}

std::optional<std::vector<std::string>> SdlPlatform::BrowserCommand(const std::string& url) {
    if (DesktopHasHtmlHandler()) return std::vector<std::string>{"xdg-open", url};
    if (const char* browser = std::getenv("BROWSER"); browser && *browser) {
        // $BROWSER: commands separated by ':', "%s" standing for the URL.
        std::string list(browser);
        size_t start = 0;
        while (start < list.size()) {
            const size_t end = list.find(':', start);
            std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::vector<std::string> words;
            size_t w = 0;
            while (w < entry.size()) {
                const size_t sp = entry.find(' ', w);
                std::string word = entry.substr(w, sp == std::string::npos ? std::string::npos : sp - w);
                if (!word.empty()) words.push_back(word);
                if (sp == std::string::npos) break;
                w = sp + 1;
            }
            if (!words.empty() && OnPath(words[0])) {
                bool placed = false;
                for (auto& word : words) {
                    if (const size_t at = word.find("%s"); at != std::string::npos) {
                        word.replace(at, 2, url);
                        placed = true;
                    }
                }
                if (!placed) words.push_back(url);
                return words;
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    if (OnPath("x-www-browser")) return std::vector<std::string>{"x-www-browser", url};
    // sensible-browser itself only hands over to one of these.
    if (OnPath("sensible-browser") && (OnPath("gnome-www-browser") || OnPath("www-browser")))
        return std::vector<std::string>{"sensible-browser", url};
    return std::nullopt;
}

std::optional<std::string> SdlPlatform::FindHelpIndex() {
    namespace fs = std::filesystem;
    std::vector<fs::path> places;
    if (char* base = SDL_GetBasePath()) {
        places.emplace_back(fs::path(base) / "help" / "index.html");
        SDL_free(base);
    }
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec) places.emplace_back(cwd / "help" / "index.html");
    for (const auto& p : places) {
        if (fs::is_regular_file(p, ec)) return fs::absolute(p, ec).lexically_normal().string();
    }
    return std::nullopt;
}

void SdlPlatform::ShowHelp(HelpCommand command, std::string_view keyword) {
    if (command == HelpCommand::Quit) return;  // the browser is not ours to close
    const std::optional<std::string> index = FindHelpIndex();
    if (!index) {
        MessageBox("The help pages could not be found.", "Help", MessageBoxButtons::Ok);
        return;
    }
    std::string url = FileUrl(*index);
    if (command == HelpCommand::Keyword && !keyword.empty()) url += "#" + HelpAnchor(keyword);
    const auto browser = BrowserCommand(url);
    if (!browser || !StartBrowser(*browser, kBrowserWatchMs, [this] { PumpSystemEvents(); Present(); }))
        MessageBox(NoBrowserText(*index), "Help", MessageBoxButtons::Ok);
}

}  // namespace pondlet
