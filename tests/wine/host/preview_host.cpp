// Plays the Screen Saver Settings applet for the preview tests:
//   lumora-preview-host SAVER WIDTH HEIGHT [X Y]
// opens a window with a client area of WIDTH x HEIGHT, painted pure red, its
// top-left corner at X,Y on the virtual screen (0,0 at the primary monitor's
// top-left corner, the default), starts "SAVER /p <window>" and reports on
// standard output, one line each:
//   host <window> <x> <y>         the window, once it is shown, and where
//                                 its client area's top-left corner is
//   child <x> <y> <width> <height> <style>   the saver's child window, in
//                                 client coordinates, and whether it has the
//                                 child style (1) or not (0), once it is there
// A line "ping" on standard input sends the saver's child window a message
// that does nothing and reports "pong 1" once the saver's event loop has
// handled it (everything sent to the window before, too), "pong 0" when it
// did not within the wait. A line "close" closes the window; the host then
// waits for the saver to end and reports "saver-exit <code> <milliseconds>"
// (or "saver-running" when it has not ended within the wait) and ends itself.
//   lumora-preview-host SAVER /p ARGUMENT
// starts "SAVER /p ARGUMENT", with no window of the host, and reports
// "saver-exit" (the milliseconds counted from its start) in the same way.

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

const UINT_PTR childWatchTimer = 1;
const UINT childWatchIntervalMs = 50;
// Generous for a loaded machine: the saver ends after its current frame.
const DWORD saverEndMs = 15000;
// The saver's event loop takes in messages between frames.
const UINT pingMs = 15000;
const UINT pingMessage = WM_APP;

PROCESS_INFORMATION saver = {};
bool childReported = false;

void report(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    fflush(stdout);
}

bool startSaver(const wchar_t *saverPath, const std::wstring &hostArgument)
{
    std::wstring commandLine = L"\"" + std::wstring(saverPath) + L"\" /p " + hostArgument;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &saver))
        return true;
    report("saver-not-started %lu\n", GetLastError());
    return false;
}

// The first child window that belongs to the saver's process.
HWND saverChild(HWND window)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(child, &processId);
        if (processId == saver.dwProcessId && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

void reportChildOnce(HWND window)
{
    const HWND child = saverChild(window);
    if (!child || childReported)
        return;
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT *>(&rect), 2);
    const bool childStyle = (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) != 0;
    report("child %ld %ld %ld %ld %d\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
           childStyle ? 1 : 0);
    childReported = true;
}

void reportPong(HWND window)
{
    const HWND child = saverChild(window);
    DWORD_PTR result = 0;
    const bool answered = child && SendMessageTimeoutW(child, WM_NULL, 0, 0, SMTO_NORMAL, pingMs, &result) != 0;
    report("pong %d\n", answered ? 1 : 0);
}

void reportSaverEnd(DWORD started)
{
    if (WaitForSingleObject(saver.hProcess, saverEndMs) != WAIT_OBJECT_0) {
        report("saver-running\n");
        return;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(saver.hProcess, &exitCode);
    report("saver-exit %lu %lu\n", exitCode, GetTickCount() - started);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        reportChildOnce(window);
        return 0;
    case pingMessage:
        reportPong(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Standard input is read on a thread of its own; the window's thread only
// hears of a "close" line through the window's messages.
DWORD WINAPI readCommands(void *window)
{
    char line[64];
    while (fgets(line, sizeof(line), stdin)) {
        if (strncmp(line, "close", 5) == 0)
            PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0);
        else if (strncmp(line, "ping", 4) == 0)
            PostMessageW(static_cast<HWND>(window), pingMessage, 0, 0);
    }
    return 0;
}

HWND createHostWindow(HINSTANCE instance, const POINT &position, int width, int height)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    windowClass.lpszClassName = L"LumoraPreviewHost";
    RegisterClassW(&windowClass);

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowW(windowClass.lpszClassName, L"Preview host", style, position.x, position.y,
                         frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
}

int runWithoutWindow(const wchar_t *saverPath, const wchar_t *hostArgument)
{
    const DWORD started = GetTickCount();
    if (!startSaver(saverPath, hostArgument))
        return 1;
    reportSaverEnd(started);
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int argumentCount = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount);
    if (argumentCount == 4 && wcscmp(arguments[2], L"/p") == 0)
        return runWithoutWindow(arguments[1], arguments[3]);
    if (argumentCount != 4 && argumentCount != 6) {
        report("usage: lumora-preview-host SAVER WIDTH HEIGHT [X Y] | SAVER /p ARGUMENT\n");
        return 2;
    }
    const POINT position = argumentCount == 6 ? POINT{_wtoi(arguments[4]), _wtoi(arguments[5])} : POINT{0, 0};
    const HWND window = createHostWindow(instance, position, _wtoi(arguments[2]), _wtoi(arguments[3]));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    if (!startSaver(arguments[1], std::to_wstring(reinterpret_cast<ULONG_PTR>(window))))
        return 1;
    POINT clientOrigin = {0, 0};
    ClientToScreen(window, &clientOrigin);
    report("host %llu %ld %ld\n", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)),
           clientOrigin.x, clientOrigin.y);
    SetTimer(window, childWatchTimer, childWatchIntervalMs, nullptr);
    CloseHandle(CreateThread(nullptr, 0, readCommands, window, 0, nullptr));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The window and its children are gone: the saver is on its own.
    reportSaverEnd(GetTickCount());
    return 0;
}
