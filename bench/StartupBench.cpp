// Start-up of the program to its main window with a new project, against the
// start of a bare Qt main window (bare_window), both on an X server of the
// benchmark's own (Xvfb). The time runs from the start of the process until
// its first normal top-level window is mapped and bears its title (the
// program's names the new project), which the benchmark learns from the X
// server's events; the splash screen is not a normal window. Each start has a
// home of its own, as the first start on a machine.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A bound for every wait, never a pace: a busy machine starts slowly.
constexpr int boundMilliseconds = 60000;

const std::filesystem::path benchDirectory = TOLVANE_BENCH_DIR;
const std::filesystem::path program = TOLVANE_PROGRAM;

// Starts `arguments` with the environment `environment`; returns its process
// id, or -1.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// Waits up to the bound for the process to end, else kills it.
void reap(pid_t pid) {
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (descriptor >= 0) {
        pollfd ended{descriptor, POLLIN, 0};
        if (poll(&ended, 1, boundMilliseconds) != 1)
            kill(pid, SIGKILL);
        close(descriptor);
    }
    waitpid(pid, nullptr, 0);
}

// An Xvfb server of the benchmark's own, on the display number it picks.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        m_pid = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1024x24",
                       "-nolisten", "tcp"},
                      {});
        close(pipe[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd ready{pipe[0], POLLIN, 0};
        char digit = 0;
        while (m_pid > 0 && poll(&ready, 1, boundMilliseconds) == 1 && read(pipe[0], &digit, 1) == 1 &&
               digit != '\n')
            number += digit;
        close(pipe[0]);
        if (!number.empty())
            m_name = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            reap(m_pid);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<number>", or empty when the server did not come up.
    const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Watches the display for top-level windows being mapped and named.
class WindowWatch {
public:
    explicit WindowWatch(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        m_type = atom(m_connection, "_NET_WM_WINDOW_TYPE");
        m_normal = atom(m_connection, "_NET_WM_WINDOW_TYPE_NORMAL");
        m_name = atom(m_connection, "_NET_WM_NAME");
        m_utf8 = atom(m_connection, "UTF8_STRING");
        xcb_flush(m_connection);
    }
    ~WindowWatch() { xcb_disconnect(m_connection); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    // Waits for a mapped normal window whose title holds `title` (a window
    // mapped early may be named later, or never); returns why it did not
    // come, or the empty text.
    std::string waitForNormalWindow(pid_t pid, const std::string& title) {
        const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMilliseconds);
        std::vector<xcb_window_t> windows;
        const auto take = [&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const xcb_window_t mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                if (isNormal(mapped)) {
                    // Its title may follow the mapping.
                    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(m_connection, mapped, XCB_CW_EVENT_MASK, &mask);
                    xcb_flush(m_connection);
                    windows.push_back(mapped);
                }
            }
            std::free(event);
        };
        std::string reason = "no window came up in time";
        while (Clock::now() < deadline) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                take(event);
                continue;
            }
            if (std::any_of(windows.begin(), windows.end(), [&](xcb_window_t window) {
                    return titleOf(window).find(title) != std::string::npos;
                })) {
                reason.clear();
                break;
            }
            // The titles' replies may have brought events along.
            if (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
                take(event);
                continue;
            }
            pollfd watched[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {process, POLLIN, 0}};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            poll(watched, 2, static_cast<int>(std::max<long>(0, left.count())));
            if (xcb_connection_has_error(m_connection)) {
                reason = "the X server closed the connection";
                break;
            }
            if (watched[1].revents & POLLIN) {
                reason = "the process ended";
                break;
            }
        }
        close(process);
        if (!reason.empty())
            for (const xcb_window_t window : windows)
                reason += ", shown: \"" + titleOf(window) + "\"";
        return reason;
    }

private:
    using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

    Reply property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        return Reply(xcb_get_property_reply(m_connection,
                                            xcb_get_property(m_connection, 0, window, name, type, 0, 1024),
                                            nullptr),
                     &std::free);
    }

    bool isNormal(xcb_window_t window) {
        const Reply reply = property(window, m_type, XCB_ATOM_ATOM);
        if (!reply)
            return false;
        const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
        return std::find(types, types + count, m_normal) != types + count;
    }

    std::string titleOf(xcb_window_t window) {
        const Reply reply = property(window, m_name, m_utf8);
        if (!reply)
            return std::string();
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    xcb_connection_t* m_connection;
    xcb_atom_t m_type = XCB_ATOM_NONE;
    xcb_atom_t m_normal = XCB_ATOM_NONE;
    xcb_atom_t m_name = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
};

// A home of the start's own, with the demonstration-project chooser closed.
class Home {
public:
    Home() {
        std::string pattern = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        const std::filesystem::path settings = m_path / "config" / "ZEB GmbH";
        std::filesystem::create_directories(settings);
        // The settings store writes the group "General" as "%General".
        std::ofstream(settings / "Velorin Vesk.conf") << "[%General]\nshowTemplateSelector=false\n";
        std::filesystem::create_directories(m_path / "runtime");
        std::filesystem::permissions(m_path / "runtime", std::filesystem::perms::owner_all);
    }
    ~Home() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    std::vector<std::string> environment(const std::string& display) const {
        const std::string home = m_path.string();
        std::vector<std::string> entries{"DISPLAY=" + display,
                                         "QT_QPA_PLATFORM=xcb",
                                         "HOME=" + home,
                                         "TMPDIR=" + home,
                                         "XDG_CONFIG_HOME=" + home + "/config",
                                         "XDG_CACHE_HOME=" + home + "/cache",
                                         "XDG_DATA_HOME=" + home + "/data",
                                         "XDG_STATE_HOME=" + home + "/state",
                                         "XDG_RUNTIME_DIR=" + home + "/runtime"};
        for (const char* name : {"PATH", "LD_LIBRARY_PATH"})
            if (const char* value = std::getenv(name))
                entries.push_back(std::string(name) + "=" + value);
        return entries;
    }

private:
    std::filesystem::path m_path;
};

// Seconds from the start of `executable` to its first normal window titled
// with `title`, or why it did not come.
std::variant<double, std::string> startSeconds(const std::string& display, const std::filesystem::path& executable,
                                               const std::string& title) {
    const Home home;
    WindowWatch watch(display);
    if (!watch.connected())
        return "no connection to the X server";
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn({executable.string()}, home.environment(display));
    if (pid < 0)
        return "it could not be started";
    const std::string failure = watch.waitForNormalWindow(pid, title);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    reap(pid);
    if (!failure.empty())
        return failure;
    return seconds;
}

void StartupToMainWindow(benchmark::State& state) {
    const VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("no virtual X server (Xvfb) could be started");
        return;
    }
    double programSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto bare = startSeconds(display.name(), benchDirectory / "bare_window", "Bare window");
        // The window names the new project.
        const auto started = startSeconds(display.name(), program, "Unnamed - Velorin Vesk");
        for (const auto* outcome : {&bare, &started})
            if (const auto* failure = std::get_if<std::string>(outcome)) {
                state.SkipWithError(((outcome == &bare ? "bare window: " : "program: ") + *failure).c_str());
                return;
            }
        bareSeconds += std::get<double>(bare);
        programSeconds += std::get<double>(started);
        state.SetIterationTime(std::get<double>(started));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_window_s"] = bareSeconds / iterations;
    state.counters["vs_bare_window"] = programSeconds / bareSeconds;
    // The goal is half a second.
    state.counters["of_goal"] = programSeconds / iterations / 0.5;
}

} // namespace

BENCHMARK(StartupToMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
