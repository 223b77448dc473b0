// Drives the installer programs' windows under Wine as a user would: waits for a window or a
// message box by its caption, prints what it shows, and types keys into it.
//
//   driver.exe window=<caption> | box=<title> | text=<control id> | keys=<keys> | gone ...
//
// window= and box= wait (up to 20 seconds) for a top-level window, or a message box, with exactly
// that caption and make it the current window; box= prints the box's text. text= prints the text of
// a control of the current window. keys= types into the current window's focused control: letters
// as they are, and {TAB}, {ENTER}, {SPACE}, {ESC}. gone waits until the current window has closed.
// Each step prints one line (LF-ended, texts as they are); a step that times out prints "timeout" and ends the driver with 1.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HWND current = nullptr;

std::string TextOf(HWND window)
{
    char text[2048] = "";
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

template <typename Found>
HWND WaitFor(Found found)
{
    for (int i = 0; i < 400; ++i) {
        if (const HWND window = found())
            return window;
        Sleep(50);
    }
    return nullptr;
}

// The visible top-level window with the caption, of the dialog class when `box` is set.
HWND Visible(const std::string& caption, bool box)
{
    const HWND window = FindWindowA(box ? "#32770" : nullptr, caption.c_str());
    return window && IsWindowVisible(window) ? window : nullptr;
}

// The static text of a message box: its child with id 0xFFFF.
std::string BoxText(HWND box)
{
    const HWND text = GetDlgItem(box, 0xFFFF);
    return text ? TextOf(text) : std::string();
}

void Press(WORD key)
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    Sleep(100);
}

void Type(const std::string& keys)
{
    SetForegroundWindow(current);
    Sleep(100);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{') {
            const std::size_t end = keys.find('}', i);
            const std::string name = keys.substr(i + 1, end - i - 1);
            Press(name == "TAB" ? VK_TAB : name == "ENTER" ? VK_RETURN : name == "SPACE" ? VK_SPACE : VK_ESCAPE);
            i = end;
        } else {
            Press(LOBYTE(VkKeyScanA(keys[i])));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        const std::size_t equals = step.find('=');
        const std::string verb = step.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : step.substr(equals + 1);
        if (verb == "window" || verb == "box") {
            current = WaitFor([&] { return Visible(value, verb == "box"); });
            if (!current)
                return std::printf("timeout %s\n", step.c_str()), 1;
            std::printf("%s %s", verb.c_str(), value.c_str());
            if (verb == "box")
                std::printf(": %s", BoxText(current).c_str());
            std::printf("\n");
        } else if (verb == "text") {
            std::printf("text %s: %s\n", value.c_str(), TextOf(GetDlgItem(current, std::atoi(value.c_str()))).c_str());
        } else if (verb == "keys") {
            Type(value);
            std::printf("keys %s\n", value.c_str());
        } else if (verb == "gone") {
            if (!WaitFor([] { return IsWindow(current) ? nullptr : HWND(1); }))
                return std::printf("timeout gone\n"), 1;
            std::printf("gone\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
