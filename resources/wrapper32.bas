'==============================================================
' wrapper32.bas - Windows API wrapper library for VUVAR
'==============================================================
'
' Ready-made functions and subs that call the Windows API
' (user32, kernel32, gdi32, shell32, comdlg32 and a few others)
' through calldll, so that a program can use them like built-in
' commands. The comment above each routine tells what it does,
' what its arguments are and what it returns.
'
' HOW TO USE IT
'
' 1. Include the whole library. Save a copy of this file in the
'    folder of your program and make this the first line of the
'    program:
'
'        'include wrapper32.bas
'
'    When the program is run, or saved as a project, the IDE
'    appends every file named by an 'include line to the end of
'    the code. Include lines may only follow other include lines
'    and blank lines: the IDE stops looking at the first line
'    that is anything else, even a comment.
'
' 2. Or copy only what you need. Select a routine with its
'    comment, copy it and paste it at the end of your program.
'    When the comment ends with "Uses:", copy the routines named
'    there as well.
'
' THINGS TO KNOW
'
' - Window handles: pass hwnd(#handle) for a window or control,
'   for example hwnd(#main) or hwnd(#main.list). Where an owner
'   window is asked for, 0 means none.
' - Colours are numbers made with RGB(red, green, blue), the form
'   that the Windows API uses. ColorString$() turns one into the
'   "red green blue" text that the color and backcolor commands
'   take.
' - Yes/no results are non-zero for yes (success) and 0 for no
'   (failure), so they can be tested with "if FileExists(f$) then".
' - Routines that hand back more than one value are subs that
'   take the receiving variables byref:
'       call GetCursorXY x, y
' - An included file is appended after the last line of your
'   program, so none of its lines run by themselves. That is why
'   each structure is declared inside the routine that uses it.
'   Structure names begin with "wr" so that they do not clash
'   with your own.
' - The names do not clash with the routines that the IDE's code
'   generators write (SendMessageLong, GetWindowLong, CreateFont,
'   SetFocus and the like), nor with printer32.bas. If your own
'   program has a routine of the same name as one below, keep
'   only one of them.
' - #user32, #kernel32, #gdi32, #shell32 and #comdlg32 are opened
'   by the interpreter. Routines that need another DLL open it
'   and close it again themselves.
'
' CONTENTS
'
'    1. String helpers              9. Files
'    2. Message boxes and sounds   10. Ini files
'    3. Window text and placement  11. Clipboard
'    4. Window state and style     12. Shell
'    5. Mouse cursor               13. Common dialogs
'    6. Screen and system          14. Colours
'    7. Timing, date and time      15. Drawing and fonts
'    8. Folders                    16. Keyboard and mouse buttons
'
'==============================================================


'==============================================================
' 1. String helpers
'==============================================================

' TrimNull$(txt$)
' Cuts a string off at its first NUL character. Use it on
' buffers that a Windows function has filled in.
' Result: the text before the first chr$(0), or all of txt$
function TrimNull$(txt$)
    p = instr(txt$, chr$(0))
    if p > 0 then
        TrimNull$ = left$(txt$, p - 1)
    else
        TrimNull$ = txt$
    end if
end function

' NullsToBars$(txt$)
' Turns a NUL-separated list, as some Windows functions return
' it, into items separated by "|" (trailing ones removed). Take
' item n with word$(list$, n, "|").
function NullsToBars$(txt$)
    for i = 1 to len(txt$)
        c$ = mid$(txt$, i, 1)
        if c$ = chr$(0) then c$ = "|"
        result$ = result$ + c$
    next i
    while right$(result$, 1) = "|"
        result$ = left$(result$, len(result$) - 1)
    wend
    NullsToBars$ = result$
end function

' BarsToNulls$(txt$)
' Turns a "|"-separated list such as "Text|*.txt|All|*.*" into
' the NUL-separated form of file dialog filters, ended by two
' NUL characters.
function BarsToNulls$(txt$)
    for i = 1 to len(txt$)
        c$ = mid$(txt$, i, 1)
        if c$ = "|" then c$ = chr$(0)
        result$ = result$ + c$
    next i
    BarsToNulls$ = result$ + chr$(0) + chr$(0)
end function


'==============================================================
' 2. Message boxes and sounds
'==============================================================
' Message box flags: buttons plus one icon, joined with "or".
'   buttons: _MB_OK, _MB_OKCANCEL, _MB_YESNO, _MB_YESNOCANCEL,
'            _MB_RETRYCANCEL, _MB_ABORTRETRYIGNORE
'   icons:   _MB_ICONINFORMATION, _MB_ICONQUESTION,
'            _MB_ICONEXCLAMATION, _MB_ICONHAND
'   _MB_DEFBUTTON2 makes the second button the default one.
' Answers: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No
'==============================================================

' MsgBox(hWnd, msg$, title$, flags)
' Shows a message box and waits until the user closes it.
'   hWnd - owner window or 0; msg$ - the message (chr$(13)
'   starts a new line); title$ - the caption; flags - see above
' Result: the answer, see above
function MsgBox(hWnd, msg$, title$, flags)
    calldll #user32, "MessageBoxA", hWnd as ulong, msg$ as ptr, _
        title$ as ptr, flags as ulong, MsgBox as long
end function

' MsgInfo hWnd, msg$, title$
' MsgWarning hWnd, msg$, title$
' MsgError hWnd, msg$, title$
' Show a message with an OK button and the information, the
' exclamation or the stop icon. hWnd is the owner window or 0.
' Uses: MsgBox
sub MsgInfo hWnd, msg$, title$
    r = MsgBox(hWnd, msg$, title$, _MB_OK or _MB_ICONINFORMATION)
end sub

sub MsgWarning hWnd, msg$, title$
    r = MsgBox(hWnd, msg$, title$, _MB_OK or _MB_ICONEXCLAMATION)
end sub

sub MsgError hWnd, msg$, title$
    r = MsgBox(hWnd, msg$, title$, _MB_OK or _MB_ICONHAND)
end sub

' MsgYesNo(hWnd, msg$, title$)
' Asks a question that the user answers with Yes or No.
' Result: 1 for Yes, 0 for No
' Uses: MsgBox
function MsgYesNo(hWnd, msg$, title$)
    r = MsgBox(hWnd, msg$, title$, _MB_YESNO or _MB_ICONQUESTION)
    if r = 6 then MsgYesNo = 1 else MsgYesNo = 0
end function

' MsgYesNoCancel(hWnd, msg$, title$)
' Asks with Yes, No and Cancel, for example "Save changes?"
' before a window closes.
' Result: 6 Yes, 7 No, 2 Cancel (also the Esc key)
' Uses: MsgBox
function MsgYesNoCancel(hWnd, msg$, title$)
    MsgYesNoCancel = MsgBox(hWnd, msg$, title$, _
        _MB_YESNOCANCEL or _MB_ICONQUESTION)
end function

' MessageBeep soundType
' Plays a system sound as set in the control panel.
'   soundType - 0 (default sound) or one of the icon flags above
sub MessageBeep soundType
    calldll #user32, "MessageBeep", soundType as ulong, _
        r as boolean
end sub

' BeepTone frequency, milliseconds
' Sounds a tone; the program waits until it is over.
'   frequency - pitch in hertz, 37 to 32767 (440 is the A above
'   middle C); milliseconds - length of the tone
sub BeepTone frequency, milliseconds
    calldll #kernel32, "Beep", frequency as ulong, _
        milliseconds as ulong, r as boolean
end sub


'==============================================================
' 3. Window text, placement and size
'==============================================================

' SetTextOf hWnd, txt$
' Sets the caption of a window or the text of a control.
sub SetTextOf hWnd, txt$
    calldll #user32, "SetWindowTextA", hWnd as ulong, _
        txt$ as ptr, r as boolean
end sub

' GetTextOf$(hWnd)
' Reads the caption of a window or the text of a control; also
' works for the windows of other programs (see FindWindow).
function GetTextOf$(hWnd)
    calldll #user32, "GetWindowTextLengthA", hWnd as ulong, _
        n as long
    bufSize = n + 1
    buf$ = space$(bufSize) + chr$(0)
    calldll #user32, "GetWindowTextA", hWnd as ulong, _
        buf$ as ptr, bufSize as long, n as long
    GetTextOf$ = left$(buf$, n)
end function

' GetWindowBounds hWnd, x, y, w, h
' Finds where a window is on the screen and how big it is,
' border and title bar included.
'   x, y, w, h - (byref) receive the upper left corner in screen
'   pixels, the width and the height
sub GetWindowBounds hWnd, byref x, byref y, byref w, byref h
    struct wrRect, left as long, top as long, _
        right as long, bottom as long
    calldll #user32, "GetWindowRect", hWnd as ulong, _
        wrRect as struct, r as boolean
    x = wrRect.left.struct
    y = wrRect.top.struct
    w = wrRect.right.struct - x
    h = wrRect.bottom.struct - y
end sub

' GetClientSize hWnd, w, h
' Finds the size of the inside (client area) of a window, the
' part without border, title bar and menu bar.
'   w, h - (byref) receive the width and the height in pixels
sub GetClientSize hWnd, byref w, byref h
    struct wrRect, left as long, top as long, _
        right as long, bottom as long
    calldll #user32, "GetClientRect", hWnd as ulong, _
        wrRect as struct, r as boolean
    w = wrRect.right.struct
    h = wrRect.bottom.struct
end sub

' PlaceWindow hWnd, x, y, w, h
' Moves a window and sizes it in one step. A control is placed
' inside its parent window.
sub PlaceWindow hWnd, x, y, w, h
    calldll #user32, "MoveWindow", hWnd as ulong, x as long, _
        y as long, w as long, h as long, 1 as boolean, _
        r as boolean
end sub

' SetWindowXY hWnd, x, y
' Moves a window without changing its size.
sub SetWindowXY hWnd, x, y
    'SWP_NOSIZE (1) or SWP_NOZORDER (4) or SWP_NOACTIVATE (16)
    calldll #user32, "SetWindowPos", hWnd as ulong, 0 as ulong, _
        x as long, y as long, 0 as long, 0 as long, 21 as ulong, _
        r as boolean
end sub

' SetWindowWH hWnd, w, h
' Sizes a window without moving it.
sub SetWindowWH hWnd, w, h
    'SWP_NOMOVE (2) or SWP_NOZORDER (4) or SWP_NOACTIVATE (16)
    calldll #user32, "SetWindowPos", hWnd as ulong, 0 as ulong, _
        0 as long, 0 as long, w as long, h as long, 22 as ulong, _
        r as boolean
end sub

' CenterWindow hWnd
' Centres a window on the work area (the screen less the
' taskbar).
' Uses: GetWindowBounds, GetWorkArea, SetWindowXY
sub CenterWindow hWnd
    call GetWindowBounds hWnd, x, y, w, h
    call GetWorkArea x1, y1, x2, y2
    x = x1 + int((x2 - x1 - w) / 2)
    y = y1 + int((y2 - y1 - h) / 2)
    call SetWindowXY hWnd, x, y
end sub

' SetTopMost hWnd, onTop
' Keeps a window above all normal windows (onTop = 1), or makes
' it a normal window again (onTop = 0).
sub SetTopMost hWnd, onTop
    'HWND_TOPMOST is -1, HWND_NOTOPMOST is -2
    if onTop then after = -1 else after = -2
    'SWP_NOSIZE (1) or SWP_NOMOVE (2) or SWP_NOACTIVATE (16)
    calldll #user32, "SetWindowPos", hWnd as ulong, _
        after as long, 0 as long, 0 as long, 0 as long, _
        0 as long, 19 as ulong, r as boolean
end sub

' FindWindow(class$, title$)
' Looks for a top-level window of any program by its window
' class and/or its exact caption; "" for either means any.
' Result: the handle of the first window found, 0 for none
function FindWindow(class$, title$)
    if class$ = "" then
        calldll #user32, "FindWindowA", 0 as long, _
            title$ as ptr, FindWindow as ulong
    else
        if title$ = "" then
            calldll #user32, "FindWindowA", class$ as ptr, _
                0 as long, FindWindow as ulong
        else
            calldll #user32, "FindWindowA", class$ as ptr, _
                title$ as ptr, FindWindow as ulong
        end if
    end if
end function

' SendMessageNum(hWnd, msg, wParam, lParam)
' Sends a Windows message, for example _WM_CLOSE or
' _EM_GETMODIFY, to a window or control and waits for it to be
' handled.
' Result: the answer of the window
function SendMessageNum(hWnd, msg, wParam, lParam)
    calldll #user32, "SendMessageA", hWnd as ulong, msg as ulong, _
        wParam as long, lParam as long, SendMessageNum as long
end function

' SendMessageText(hWnd, msg, wParam, txt$)
' Sends a message whose last argument is a string, for example
' _EM_REPLACESEL or _LB_FINDSTRINGEXACT.
' Result: the answer of the window
function SendMessageText(hWnd, msg, wParam, txt$)
    calldll #user32, "SendMessageA", hWnd as ulong, msg as ulong, _
        wParam as long, txt$ as ptr, SendMessageText as long
end function


'==============================================================
' 4. Window state and style
'==============================================================

' ShowWindow hWnd, showCmd
' Shows, hides, minimizes, maximizes or restores a window.
'   showCmd - _SW_HIDE, _SW_SHOW, _SW_SHOWNORMAL, _SW_MINIMIZE,
'   _SW_MAXIMIZE, _SW_RESTORE or _SW_SHOWNOACTIVATE
sub ShowWindow hWnd, showCmd
    calldll #user32, "ShowWindow", hWnd as ulong, _
        showCmd as long, r as boolean
end sub

' IsVisible(hWnd), IsMinimized(hWnd), IsMaximized(hWnd)
' Result: non-zero when the window is visible (it may still be
'         covered), minimized or maximized, else 0
function IsVisible(hWnd)
    calldll #user32, "IsWindowVisible", hWnd as ulong, _
        IsVisible as boolean
end function

function IsMinimized(hWnd)
    calldll #user32, "IsIconic", hWnd as ulong, _
        IsMinimized as boolean
end function

function IsMaximized(hWnd)
    calldll #user32, "IsZoomed", hWnd as ulong, _
        IsMaximized as boolean
end function

' EnableControl hWnd, onOff
' Enables (onOff = 1) or disables (onOff = 0) a control or
' window. A disabled control is greyed and does not react.
sub EnableControl hWnd, onOff
    if onOff then flag = 1 else flag = 0
    calldll #user32, "EnableWindow", hWnd as ulong, _
        flag as boolean, r as boolean
end sub

' FocusWindow hWnd
' Gives the keyboard focus to a control or window of this
' program, for example to a text box after a button was pressed.
sub FocusWindow hWnd
    calldll #user32, "SetFocus", hWnd as ulong, r as ulong
end sub

' BringToFront hWnd
' Restores a minimized window, brings it to the front and makes
' it the active window. When another program is in the
' foreground, Windows may only flash its taskbar button.
' Uses: IsMinimized, ShowWindow
sub BringToFront hWnd
    if IsMinimized(hWnd) then call ShowWindow hWnd, _SW_RESTORE
    calldll #user32, "SetForegroundWindow", hWnd as ulong, _
        r as boolean
end sub

' ReadWindowLong(hWnd, index)
' Reads a value that Windows keeps for a window.
'   index - _GWL_STYLE (style bits), _GWL_EXSTYLE (extended
'   style bits), _GWL_ID (control id), _GWL_HINSTANCE
function ReadWindowLong(hWnd, index)
    calldll #user32, "GetWindowLongA", hWnd as ulong, _
        index as long, ReadWindowLong as ulong
end function

' WriteWindowLong(hWnd, index, newValue)
' Changes a value that Windows keeps for a window (see
' ReadWindowLong).
' Result: the value before the change
function WriteWindowLong(hWnd, index, newValue)
    calldll #user32, "SetWindowLongA", hWnd as ulong, _
        index as long, newValue as ulong, WriteWindowLong as ulong
end function

' AddWindowStyle hWnd, bits
' RemoveWindowStyle hWnd, bits
' Switch style bits of an open window on or off and redraw its
' frame, for example _WS_MAXIMIZEBOX or _WS_THICKFRAME. Many
' controls read their style only when they are created, so not
' every change shows.
' Uses: ReadWindowLong, WriteWindowLong, RefreshFrame
sub AddWindowStyle hWnd, bits
    oldStyle = ReadWindowLong(hWnd, _GWL_STYLE)
    r = WriteWindowLong(hWnd, _GWL_STYLE, oldStyle or bits)
    call RefreshFrame hWnd
end sub

sub RemoveWindowStyle hWnd, bits
    oldStyle = ReadWindowLong(hWnd, _GWL_STYLE)
    newStyle = (oldStyle or bits) xor bits
    r = WriteWindowLong(hWnd, _GWL_STYLE, newStyle)
    call RefreshFrame hWnd
end sub

' RefreshFrame hWnd
' Redraws the frame of a window after its style bits changed.
sub RefreshFrame hWnd
    'SWP_NOSIZE (1), SWP_NOMOVE (2), SWP_NOZORDER (4) and
    'SWP_FRAMECHANGED (32)
    calldll #user32, "SetWindowPos", hWnd as ulong, 0 as ulong, _
        0 as long, 0 as long, 0 as long, 0 as long, 39 as ulong, _
        r as boolean
end sub

' SetWindowOpacity hWnd, percent
' Makes a window (not a control) see-through: percent 100 is
' opaque, 10 almost invisible.
' Uses: ReadWindowLong, WriteWindowLong
sub SetWindowOpacity hWnd, percent
    'the window needs the style WS_EX_LAYERED (524288)
    exStyle = ReadWindowLong(hWnd, _GWL_EXSTYLE)
    if (exStyle and 524288) = 0 then
        r = WriteWindowLong(hWnd, _GWL_EXSTYLE, exStyle or 524288)
    end if
    alpha = int(max(0, min(100, percent)) * 255 / 100)
    'LWA_ALPHA (2): one alpha value for the whole window
    calldll #user32, "SetLayeredWindowAttributes", hWnd as ulong, _
        0 as ulong, alpha as long, 2 as ulong, r as boolean
end sub


'==============================================================
' 5. Mouse cursor
'==============================================================

' GetCursorXY x, y
' Finds the mouse pointer on the screen.
'   x, y - (byref) receive its position in screen pixels
sub GetCursorXY byref x, byref y
    struct wrPoint, x as long, y as long
    calldll #user32, "GetCursorPos", wrPoint as struct, _
        r as boolean
    x = wrPoint.x.struct
    y = wrPoint.y.struct
end sub

' SetCursorXY x, y
' Moves the mouse pointer to a position in screen pixels.
sub SetCursorXY x, y
    calldll #user32, "SetCursorPos", x as long, y as long, _
        r as boolean
end sub

' ScreenToClient hWnd, x, y
' Converts a screen position, for example one from GetCursorXY,
' into a position inside a window or graphicbox.
'   x, y - (byref) the screen position; receive the position
'   inside the window
sub ScreenToClient hWnd, byref x, byref y
    struct wrPoint, x as long, y as long
    wrPoint.x.struct = x
    wrPoint.y.struct = y
    calldll #user32, "ScreenToClient", hWnd as ulong, _
        wrPoint as struct, r as boolean
    x = wrPoint.x.struct
    y = wrPoint.y.struct
end sub


'==============================================================
' 6. Screen and system information
'==============================================================

' GetSystemMetrics(index)
' Reads a size or setting of the Windows user interface.
'   index - _SM_CXSCREEN, _SM_CYSCREEN (screen width, height),
'   _SM_CYCAPTION (title bar height), _SM_CYMENU (menu bar
'   height), _SM_CXVSCROLL (scroll bar width), _SM_CXFRAME
'   (sizing border), _SM_CMOUSEBUTTONS, 80 (number of monitors)
' Result: the value, mostly in pixels
function GetSystemMetrics(index)
    calldll #user32, "GetSystemMetrics", index as long, _
        GetSystemMetrics as long
end function

' ScreenWidth(), ScreenHeight()
' Result: the width or height of the primary screen in pixels
' Uses: GetSystemMetrics
function ScreenWidth()
    ScreenWidth = GetSystemMetrics(_SM_CXSCREEN)
end function

function ScreenHeight()
    ScreenHeight = GetSystemMetrics(_SM_CYSCREEN)
end function

' GetWorkArea x1, y1, x2, y2
' Finds the part of the primary screen that windows may cover,
' the screen without the taskbar.
'   x1, y1, x2, y2 - (byref) receive the upper left and the
'   lower right corner
sub GetWorkArea byref x1, byref y1, byref x2, byref y2
    struct wrRect, left as long, top as long, _
        right as long, bottom as long
    'SPI_GETWORKAREA is 48
    calldll #user32, "SystemParametersInfoA", 48 as ulong, _
        0 as ulong, wrRect as struct, 0 as ulong, r as boolean
    x1 = wrRect.left.struct
    y1 = wrRect.top.struct
    x2 = wrRect.right.struct
    y2 = wrRect.bottom.struct
end sub

' GetDeviceCaps(hDC, index)
' Reads a property of a device context (see GetDC).
'   index - 8 width in pixels, 10 height in pixels, 12 colour
'   bits per pixel, 88 and 90 pixels per inch across and down
function GetDeviceCaps(hDC, index)
    calldll #gdi32, "GetDeviceCaps", hDC as ulong, index as long, _
        GetDeviceCaps as long
end function

' ScreenDPI()
' Result: the pixels per inch of the screen: 96 at the normal
'         text size, 120 or 144 for larger settings
' Uses: GetDC, GetDeviceCaps, ReleaseDC
function ScreenDPI()
    hDC = GetDC(0)
    ScreenDPI = GetDeviceCaps(hDC, 90)
    call ReleaseDC 0, hDC
end function

' GetSysColor(index)
' Reads a colour of the Windows colour scheme.
'   index - 5 window background, 8 window text, 15 buttons and
'   dialogs, 13 selection, 14 selected text, 2 active title bar
' Result: the colour number
function GetSysColor(index)
    calldll #user32, "GetSysColor", index as long, _
        GetSysColor as ulong
end function

' GetComputerName$()
' Result: the network name of this computer
' Uses: TrimNull$
function GetComputerName$()
    struct wrDword, value as ulong
    wrDword.value.struct = 256
    buf$ = space$(256) + chr$(0)
    calldll #kernel32, "GetComputerNameA", buf$ as ptr, _
        wrDword as struct, ok as boolean
    if ok then GetComputerName$ = TrimNull$(buf$)
end function

' GetUserName$()
' Result: the name that the current user logged on with
' Uses: TrimNull$
function GetUserName$()
    struct wrDword, value as ulong
    wrDword.value.struct = 256
    buf$ = space$(256) + chr$(0)
    open "advapi32.dll" for dll as #wrAdvapi
    calldll #wrAdvapi, "GetUserNameA", buf$ as ptr, _
        wrDword as struct, ok as boolean
    close #wrAdvapi
    if ok then GetUserName$ = TrimNull$(buf$)
end function


'==============================================================
' 7. Timing, date and time
'==============================================================

' GetTickCount()
' Result: the milliseconds since Windows started. Take it twice
'         and subtract to time something. It starts again at 0
'         after 49.7 days.
function GetTickCount()
    calldll #kernel32, "GetTickCount", GetTickCount as ulong
end function

' Sleep milliseconds
' Lets the program pause without using the processor. Its
' windows do not react meanwhile, so keep pauses short or use
' the timer statement.
sub Sleep milliseconds
    calldll #kernel32, "Sleep", milliseconds as ulong, r as void
end sub

' TwoDigits$(n)
' Result: n with at least two digits, for example "07"
function TwoDigits$(n)
    TwoDigits$ = right$("0" + trim$(str$(n)), 2)
end function

' DateTimeText$(year, month, day, hour, minute, second)
' Result: a date and time as "yyyy-mm-dd hh:mm:ss"; such texts
'         sort in time order
' Uses: TwoDigits$
function DateTimeText$(year, month, day, hour, minute, second)
    DateTimeText$ = trim$(str$(year)) + "-" + TwoDigits$(month) _
        + "-" + TwoDigits$(day) + " " + TwoDigits$(hour) + ":" _
        + TwoDigits$(minute) + ":" + TwoDigits$(second)
end function

' LocalTimeStamp$()
' Result: the date and time now as "yyyy-mm-dd hh:mm:ss.ttt"
'         (ttt: milliseconds), good for log files
' Uses: DateTimeText$
function LocalTimeStamp$()
    struct wrSysTime, wYear as word, wMonth as word, _
        wDayOfWeek as word, wDay as word, wHour as word, _
        wMinute as word, wSecond as word, wMilliseconds as word
    calldll #kernel32, "GetLocalTime", wrSysTime as struct, _
        r as void
    ms$ = right$("00" + trim$(str$(wrSysTime.wMilliseconds.struct)), 3)
    LocalTimeStamp$ = DateTimeText$(wrSysTime.wYear.struct, _
        wrSysTime.wMonth.struct, wrSysTime.wDay.struct, _
        wrSysTime.wHour.struct, wrSysTime.wMinute.struct, _
        wrSysTime.wSecond.struct) + "." + ms$
end function


'==============================================================
' 8. Folders
'==============================================================

' GetTempFolder$()
' Result: the folder for temporary files, ending with "\"
function GetTempFolder$()
    bufSize = 261
    buf$ = space$(bufSize) + chr$(0)
    calldll #kernel32, "GetTempPathA", bufSize as ulong, _
        buf$ as ptr, n as ulong
    GetTempFolder$ = left$(buf$, n)
end function

' GetWindowsFolder$()
' Result: the Windows folder, for example "C:\WINDOWS"
function GetWindowsFolder$()
    bufSize = 261
    buf$ = space$(bufSize) + chr$(0)
    calldll #kernel32, "GetWindowsDirectoryA", buf$ as ptr, _
        bufSize as ulong, n as ulong
    GetWindowsFolder$ = left$(buf$, n)
end function

' GetSpecialFolder$(csidl)
' Finds a folder that Windows keeps for the user or the computer.
'   csidl - 0 desktop, 5 My Documents, 2 start menu programs,
'   7 startup, 20 fonts, 26 application data, 28 local
'   application data, 35 common application data, 38 program
'   files, 39 My Pictures
' Result: the folder, "" when this computer has none such
' Uses: TrimNull$
function GetSpecialFolder$(csidl)
    buf$ = space$(260) + chr$(0)
    calldll #shell32, "SHGetSpecialFolderPathA", 0 as ulong, _
        buf$ as ptr, csidl as long, 0 as boolean, ok as boolean
    if ok then GetSpecialFolder$ = TrimNull$(buf$)
end function

' FolderExists(folder$)
' Result: 1 when the folder exists, else 0
function FolderExists(folder$)
    calldll #kernel32, "GetFileAttributesA", folder$ as ptr, _
        attr as long
    'attr is -1 for a missing name; 16 is FILE_ATTRIBUTE_DIRECTORY
    FolderExists = 0
    if attr <> -1 then
        if (attr and 16) = 16 then FolderExists = 1
    end if
end function

' CreateFolder(folder$)
' Creates a folder whose parent exists (see CreateFolderPath).
' Result: non-zero on success, 0 on failure or when it existed
function CreateFolder(folder$)
    calldll #kernel32, "CreateDirectoryA", folder$ as ptr, _
        0 as long, CreateFolder as boolean
end function

' CreateFolderPath(folder$)
' Creates a folder and all missing folders above it, for example
' "c:\data\2024\letters".
' Result: 1 when the folder exists afterwards, else 0
' Uses: FolderExists, CreateFolder
function CreateFolderPath(folder$)
    if right$(folder$, 1) = "\" then
        folder$ = left$(folder$, len(folder$) - 1)
    end if
    for i = 2 to len(folder$)
        if mid$(folder$, i, 1) = "\" then
            part$ = left$(folder$, i - 1)
            'skip drive roots such as "c:"
            if right$(part$, 1) <> ":" and right$(part$, 1) <> "\" then
                if FolderExists(part$) = 0 then r = CreateFolder(part$)
            end if
        end if
    next i
    if FolderExists(folder$) = 0 then r = CreateFolder(folder$)
    CreateFolderPath = FolderExists(folder$)
end function

' RemoveFolder(folder$)
' Deletes an empty folder.
' Result: non-zero on success, 0 on failure
function RemoveFolder(folder$)
    calldll #kernel32, "RemoveDirectoryA", folder$ as ptr, _
        RemoveFolder as boolean
end function

' GetDriveType(root$)
' Tells what kind of drive root$ ("c:\") is.
' Result: 0 unknown, 1 no such drive, 2 removable, 3 hard disk,
'         4 network, 5 CD or DVD, 6 RAM disk
function GetDriveType(root$)
    calldll #kernel32, "GetDriveTypeA", root$ as ptr, _
        GetDriveType as ulong
end function

' DiskFreeBytes(root$)
' Tells how much space the user may still fill on a drive.
'   root$ - the drive ("c:\") or any folder on it
' Result: the free bytes (divide by 1048576 for megabytes), -1
'         when the drive cannot be read
function DiskFreeBytes(root$)
    'a 64-bit number, low half first
    struct wrLarge, low as ulong, high as ulong
    calldll #kernel32, "GetDiskFreeSpaceExA", root$ as ptr, _
        wrLarge as struct, 0 as long, 0 as long, ok as boolean
    if ok then
        DiskFreeBytes = wrLarge.high.struct * 4294967296 _
            + wrLarge.low.struct
    else
        DiskFreeBytes = -1
    end if
end function


'==============================================================
' 9. Files
'==============================================================

' FileExists(file$)
' Result: 1 when the file exists, else 0 (also for a folder)
function FileExists(file$)
    calldll #kernel32, "GetFileAttributesA", file$ as ptr, _
        attr as long
    FileExists = 0
    if attr <> -1 then
        if (attr and 16) = 0 then FileExists = 1
    end if
end function

' CopyFile(source$, target$, overwrite)
' Copies a file to the full name target$. With overwrite = 0 it
' fails when target$ exists, with 1 it replaces it.
' Result: non-zero on success, 0 on failure
function CopyFile(source$, target$, overwrite)
    if overwrite then failIfExists = 0 else failIfExists = 1
    calldll #kernel32, "CopyFileA", source$ as ptr, _
        target$ as ptr, failIfExists as boolean, _
        CopyFile as boolean
end function

' MoveFile(source$, target$)
' Moves or renames a file or folder; fails when target$ exists.
' Files may move to another drive, folders may not.
' Result: non-zero on success, 0 on failure
function MoveFile(source$, target$)
    calldll #kernel32, "MoveFileA", source$ as ptr, _
        target$ as ptr, MoveFile as boolean
end function

' DeleteFile(file$)
' Deletes a file for good; see RecycleFile for the recycle bin.
' Result: non-zero on success, 0 when the file is missing,
'         read-only or in use
function DeleteFile(file$)
    calldll #kernel32, "DeleteFileA", file$ as ptr, _
        DeleteFile as boolean
end function

' RecycleFile(file$)
' Moves a file or folder, given with its full path, to the
' recycle bin without asking and without a progress window.
' Result: 1 on success, 0 on failure
function RecycleFile(file$)
    'fFlags is a 16-bit field; declared as a long it fills the
    'same place, and the fields after it stay 0
    struct wrFileOp, hwnd as ulong, wFunc as ulong, _
        pFrom$ as ptr, pTo as ulong, fFlags as long, _
        fAnyOperationsAborted as long, hNameMappings as ulong, _
        lpszProgressTitle as ulong
    'the list of names ends with two NUL characters
    wrFileOp.pFrom$.struct = file$ + chr$(0) + chr$(0)
    'FO_DELETE
    wrFileOp.wFunc.struct = 3
    'FOF_SILENT (4), FOF_NOCONFIRMATION (16), FOF_ALLOWUNDO (64)
    'and FOF_NOERRORUI (1024)
    wrFileOp.fFlags.struct = 1108
    calldll #shell32, "SHFileOperationA", wrFileOp as struct, _
        r as long
    if r = 0 then RecycleFile = 1 else RecycleFile = 0
end function

' GetFileSize(file$)
' Tells the size of a file without opening it, also beyond 4 GB.
' Result: the size in bytes, -1 when the file is not found
function GetFileSize(file$)
    struct wrFileData, attributes as ulong, _
        createdLow as ulong, createdHigh as ulong, _
        accessedLow as ulong, accessedHigh as ulong, _
        writtenLow as ulong, writtenHigh as ulong, _
        sizeHigh as ulong, sizeLow as ulong
    'GetFileExInfoStandard is 0
    calldll #kernel32, "GetFileAttributesExA", file$ as ptr, _
        0 as long, wrFileData as struct, ok as boolean
    if ok then
        GetFileSize = wrFileData.sizeHigh.struct * 4294967296 _
            + wrFileData.sizeLow.struct
    else
        GetFileSize = -1
    end if
end function

' FileDate$(file$)
' Tells when a file was last changed, in local time.
' Result: "yyyy-mm-dd hh:mm:ss", "" when it is not found. Two
'         results compare in time order:
'         if FileDate$(a$) > FileDate$(b$) then ...
' Uses: DateTimeText$
function FileDate$(file$)
    struct wrFileData, attributes as ulong, _
        createdLow as ulong, createdHigh as ulong, _
        accessedLow as ulong, accessedHigh as ulong, _
        writtenLow as ulong, writtenHigh as ulong, _
        sizeHigh as ulong, sizeLow as ulong
    struct wrFileTime, low as ulong, high as ulong
    struct wrLocalTime, low as ulong, high as ulong
    struct wrSysTime, wYear as word, wMonth as word, _
        wDayOfWeek as word, wDay as word, wHour as word, _
        wMinute as word, wSecond as word, wMilliseconds as word
    calldll #kernel32, "GetFileAttributesExA", file$ as ptr, _
        0 as long, wrFileData as struct, ok as boolean
    if ok = 0 then exit function
    wrFileTime.low.struct = wrFileData.writtenLow.struct
    wrFileTime.high.struct = wrFileData.writtenHigh.struct
    'files keep their times in universal time
    calldll #kernel32, "FileTimeToLocalFileTime", _
        wrFileTime as struct, wrLocalTime as struct, ok as boolean
    calldll #kernel32, "FileTimeToSystemTime", _
        wrLocalTime as struct, wrSysTime as struct, ok as boolean
    FileDate$ = DateTimeText$(wrSysTime.wYear.struct, _
        wrSysTime.wMonth.struct, wrSysTime.wDay.struct, _
        wrSysTime.wHour.struct, wrSysTime.wMinute.struct, _
        wrSysTime.wSecond.struct)
end function

' GetTempFileName$(folder$, prefix$)
' Creates an empty file with a name not yet used in folder$ (for
' example GetTempFolder$()); the name begins with the first
' three letters of prefix$. Delete the file when done.
' Result: the full name of the file, "" on failure
' Uses: TrimNull$
function GetTempFileName$(folder$, prefix$)
    buf$ = space$(260) + chr$(0)
    calldll #kernel32, "GetTempFileNameA", folder$ as ptr, _
        prefix$ as ptr, 0 as ulong, buf$ as ptr, n as ulong
    if n <> 0 then GetTempFileName$ = TrimNull$(buf$)
end function


'==============================================================
' 10. Ini files
'==============================================================
' An ini file is a text file of settings in sections:
'     [Window]
'     Left=120
' Pass iniFile$ with its full path, for example
' DefaultDir$ + "\myprog.ini"; without a folder Windows uses the
' Windows folder.
'==============================================================

' IniRead$(iniFile$, section$, keyName$, defaultValue$)
' Reads a setting: section$ without brackets, keyName$ the name
' left of the "=".
' Result: the value (up to 1024 characters), or defaultValue$
'         when the setting or the file is missing
function IniRead$(iniFile$, section$, keyName$, defaultValue$)
    bufSize = 1025
    buf$ = space$(bufSize) + chr$(0)
    calldll #kernel32, "GetPrivateProfileStringA", _
        section$ as ptr, keyName$ as ptr, defaultValue$ as ptr, _
        buf$ as ptr, bufSize as ulong, iniFile$ as ptr, n as ulong
    IniRead$ = left$(buf$, n)
end function

' IniReadNumber(iniFile$, section$, keyName$, defaultNum)
' Reads a whole number.
' Result: the number, defaultNum when the setting is missing
function IniReadNumber(iniFile$, section$, keyName$, defaultNum)
    calldll #kernel32, "GetPrivateProfileIntA", section$ as ptr, _
        keyName$ as ptr, defaultNum as long, iniFile$ as ptr, _
        IniReadNumber as long
end function

' IniWrite iniFile$, section$, keyName$, value$
' Writes a setting, replacing an old value; the file and the
' section are created when needed. Use str$() for numbers.
sub IniWrite iniFile$, section$, keyName$, value$
    calldll #kernel32, "WritePrivateProfileStringA", _
        section$ as ptr, keyName$ as ptr, value$ as ptr, _
        iniFile$ as ptr, r as boolean
end sub

' IniDeleteKey iniFile$, section$, keyName$
' Removes one setting.
sub IniDeleteKey iniFile$, section$, keyName$
    'no value (NULL) deletes the key
    calldll #kernel32, "WritePrivateProfileStringA", _
        section$ as ptr, keyName$ as ptr, 0 as long, _
        iniFile$ as ptr, r as boolean
end sub

' IniDeleteSection iniFile$, section$
' Removes a section with all its settings.
sub IniDeleteSection iniFile$, section$
    'no key name (NULL) deletes the section
    calldll #kernel32, "WritePrivateProfileStringA", _
        section$ as ptr, 0 as long, 0 as long, iniFile$ as ptr, _
        r as boolean
end sub

' IniSections$(iniFile$)
' Lists the sections of an ini file.
' Result: the names separated by "|", for example
'         "Window|Recent files"; take one with word$(s$, n, "|")
' Uses: NullsToBars$
function IniSections$(iniFile$)
    bufSize = 8192
    buf$ = space$(bufSize) + chr$(0)
    'no section name (NULL) asks for all section names
    calldll #kernel32, "GetPrivateProfileStringA", 0 as long, _
        0 as long, "" as ptr, buf$ as ptr, bufSize as ulong, _
        iniFile$ as ptr, n as ulong
    IniSections$ = NullsToBars$(left$(buf$, n))
end function


'==============================================================
' 11. Clipboard
'==============================================================

' ClipboardHasText()
' Result: non-zero when the clipboard holds text, else 0
function ClipboardHasText()
    calldll #user32, "IsClipboardFormatAvailable", _
        _CF_TEXT as ulong, ClipboardHasText as boolean
end function

' ClipboardGetText$()
' Result: the text on the clipboard, "" when it holds no text
function ClipboardGetText$()
    calldll #user32, "IsClipboardFormatAvailable", _
        _CF_TEXT as ulong, ok as boolean
    if ok = 0 then exit function
    calldll #user32, "OpenClipboard", 0 as ulong, ok as boolean
    if ok = 0 then exit function
    calldll #user32, "GetClipboardData", _CF_TEXT as ulong, _
        hMem as ulong
    if hMem <> 0 then
        calldll #kernel32, "GlobalLock", hMem as ulong, _
            address as ulong
        if address <> 0 then
            ClipboardGetText$ = winstring(address)
            calldll #kernel32, "GlobalUnlock", hMem as ulong, _
                r as boolean
        end if
    end if
    calldll #user32, "CloseClipboard", r as boolean
end function

' ClipboardSetText(txt$)
' Puts text on the clipboard in place of what it held. Separate
' lines with chr$(13) + chr$(10).
' Result: 1 on success, 0 on failure
function ClipboardSetText(txt$)
    bytes$ = txt$ + chr$(0)
    byteCount = len(bytes$)
    'the clipboard takes over a block of movable global memory
    calldll #kernel32, "GlobalAlloc", _GMEM_MOVEABLE as ulong, _
        byteCount as ulong, hMem as ulong
    if hMem = 0 then exit function
    calldll #kernel32, "GlobalLock", hMem as ulong, address as ulong
    calldll #kernel32, "RtlMoveMemory", address as ulong, _
        bytes$ as ptr, byteCount as ulong, r as void
    calldll #kernel32, "GlobalUnlock", hMem as ulong, r as boolean
    calldll #user32, "OpenClipboard", 0 as ulong, ok as boolean
    if ok then
        calldll #user32, "EmptyClipboard", r as boolean
        calldll #user32, "SetClipboardData", _CF_TEXT as ulong, _
            hMem as ulong, hData as ulong
        calldll #user32, "CloseClipboard", r as boolean
    end if
    if hData = 0 then
        'the clipboard did not take the memory: free it
        calldll #kernel32, "GlobalFree", hMem as ulong, r as ulong
    else
        ClipboardSetText = 1
    end if
end function


'==============================================================
' 12. Shell: opening documents and running programs
'==============================================================

' ShellExecute(hWnd, verb$, file$, params$, folder$, showCmd)
' Does with a file what a double click in the file manager does:
' a document opens in its program, a program starts, a web
' address opens in the browser.
'   hWnd    - owner window for error messages, or 0
'   verb$   - "open", "print", "edit", "explore", or "" for the
'             default action
'   file$   - the document, program, folder or web address
'   params$ - the command line for a program, or ""
'   folder$ - the folder to start in, or ""
'   showCmd - _SW_SHOWNORMAL, _SW_MAXIMIZE, _SW_MINIMIZE, _SW_HIDE
' Result: 1 on success, 0 on failure (no such file, or no
'         program for that kind of file)
function ShellExecute(hWnd, verb$, file$, params$, folder$, showCmd)
    if verb$ = "" then
        calldll #shell32, "ShellExecuteA", hWnd as ulong, _
            0 as long, file$ as ptr, params$ as ptr, _
            folder$ as ptr, showCmd as long, r as ulong
    else
        calldll #shell32, "ShellExecuteA", hWnd as ulong, _
            verb$ as ptr, file$ as ptr, params$ as ptr, _
            folder$ as ptr, showCmd as long, r as ulong
    end if
    'values above 32 mean success
    if r > 32 then ShellExecute = 1 else ShellExecute = 0
end function

' OpenDocument(file$)
' Opens a document, folder or web address ("https://...") in the
' program that Windows has for it.
' Result: 1 on success, 0 on failure
' Uses: ShellExecute
function OpenDocument(file$)
    OpenDocument = ShellExecute(0, "", file$, "", "", _SW_SHOWNORMAL)
end function

' RunAndWait(file$, params$, showCmd)
' Starts a program with the command line params$ and waits until
' it ends, for example a converter whose output is read next.
' Your windows do not react while it waits. showCmd is
' _SW_SHOWNORMAL, or _SW_HIDE for console tools.
' Result: the exit code of the program, -1 when it did not start
function RunAndWait(file$, params$, showCmd)
    struct wrExecInfo, cbSize as ulong, fMask as ulong, _
        hwnd as ulong, lpVerb$ as ptr, lpFile$ as ptr, _
        lpParameters$ as ptr, lpDirectory as ulong, _
        nShow as long, hInstApp as ulong, lpIDList as ulong, _
        lpClass as ulong, hkeyClass as ulong, dwHotKey as ulong, _
        hIcon as ulong, hProcess as ulong
    struct wrDword, value as ulong
    wrExecInfo.cbSize.struct = 60
    'SEE_MASK_NOCLOSEPROCESS: hand back the process handle
    wrExecInfo.fMask.struct = 64
    wrExecInfo.lpVerb$.struct = "open"
    wrExecInfo.lpFile$.struct = file$
    wrExecInfo.lpParameters$.struct = params$
    wrExecInfo.nShow.struct = showCmd
    calldll #shell32, "ShellExecuteExA", wrExecInfo as struct, _
        ok as boolean
    hProcess = wrExecInfo.hProcess.struct
    if ok = 0 or hProcess = 0 then
        RunAndWait = -1
        exit function
    end if
    'INFINITE (-1): wait as long as it takes
    calldll #kernel32, "WaitForSingleObject", hProcess as ulong, _
        -1 as long, r as ulong
    calldll #kernel32, "GetExitCodeProcess", hProcess as ulong, _
        wrDword as struct, ok as boolean
    RunAndWait = wrDword.value.struct
    calldll #kernel32, "CloseHandle", hProcess as ulong, _
        ok as boolean
end function


'==============================================================
' 13. Common dialogs
'==============================================================

' FileDialogEx$(hWnd, title$, filter$, folder$, defExt$, saving)
' Shows the Windows dialog to open (saving = 0) or to save
' (saving = 1) a file. Unlike the filedialog statement it offers
' several file types, a first folder and a default extension.
'   hWnd    - owner window or 0
'   title$  - the caption of the dialog
'   filter$ - descriptions and patterns separated by "|", for
'             example "Text files|*.txt|All files|*.*"; separate
'             several patterns of one type with ";"
'   folder$ - the folder shown first, or ""
'   defExt$ - the extension added when the user types none, for
'             example "txt", or ""
' Result: the chosen file with its full path, "" on Cancel. The
'         save dialog asks before an existing file is replaced.
' Uses: BarsToNulls$
function FileDialogEx$(hWnd, title$, filter$, folder$, defExt$, saving)
    struct wrOpenFile, lStructSize as ulong, hwndOwner as ulong, _
        hInstance as ulong, lpstrFilter$ as ptr, _
        lpstrCustomFilter as ulong, nMaxCustFilter as ulong, _
        nFilterIndex as ulong, lpstrFile$ as ptr, _
        nMaxFile as ulong, lpstrFileTitle as ulong, _
        nMaxFileTitle as ulong, lpstrInitialDir$ as ptr, _
        lpstrTitle$ as ptr, Flags as ulong, _
        nFileOffset as word, nFileExtension as word, _
        lpstrDefExt$ as ptr, lCustData as ulong, _
        lpfnHook as ulong, lpTemplateName as ulong
    wrOpenFile.lStructSize.struct = 76
    wrOpenFile.hwndOwner.struct = hWnd
    wrOpenFile.lpstrFilter$.struct = BarsToNulls$(filter$)
    wrOpenFile.nFilterIndex.struct = 1
    'an empty name in a buffer of 1024 characters
    wrOpenFile.lpstrFile$.struct = chr$(0) + space$(1024)
    wrOpenFile.nMaxFile.struct = 1024
    wrOpenFile.lpstrInitialDir$.struct = folder$
    wrOpenFile.lpstrTitle$.struct = title$
    wrOpenFile.lpstrDefExt$.struct = defExt$
    'OFN_HIDEREADONLY (4), OFN_PATHMUSTEXIST (2048) and
    'OFN_EXPLORER (524288); OFN_OVERWRITEPROMPT (2) for saving,
    'OFN_FILEMUSTEXIST (4096) for opening
    if saving then
        wrOpenFile.Flags.struct = 4 or 2048 or 524288 or 2
        calldll #comdlg32, "GetSaveFileNameA", _
            wrOpenFile as struct, ok as boolean
    else
        wrOpenFile.Flags.struct = 4 or 2048 or 524288 or 4096
        calldll #comdlg32, "GetOpenFileNameA", _
            wrOpenFile as struct, ok as boolean
    end if
    if ok then FileDialogEx$ = winstring(wrOpenFile.lpstrFile$.struct)
end function

' OpenFileDialog$(hWnd, title$, filter$, folder$)
' SaveFileDialog$(hWnd, title$, filter$, folder$, defExt$)
' The open and the save dialog of FileDialogEx$, for example
'     f$ = OpenFileDialog$(hwnd(#main), "Open picture", _
'         "Pictures|*.bmp;*.jpg|All files|*.*", "")
' Uses: FileDialogEx$
function OpenFileDialog$(hWnd, title$, filter$, folder$)
    OpenFileDialog$ = FileDialogEx$(hWnd, title$, filter$, _
        folder$, "", 0)
end function

function SaveFileDialog$(hWnd, title$, filter$, folder$, defExt$)
    SaveFileDialog$ = FileDialogEx$(hWnd, title$, filter$, _
        folder$, defExt$, 1)
end function

' BrowseForFolder$(hWnd, caption$)
' Shows the Windows dialog to choose a folder, with caption$
' above the folder tree.
' Result: the chosen folder, "" on Cancel
' Uses: TrimNull$
function BrowseForFolder$(hWnd, caption$)
    struct wrBrowseInfo, hwndOwner as ulong, pidlRoot as ulong, _
        pszDisplayName$ as ptr, lpszTitle$ as ptr, _
        ulFlags as ulong, lpfn as ulong, lParam as ulong, _
        iImage as long
    wrBrowseInfo.hwndOwner.struct = hWnd
    wrBrowseInfo.pszDisplayName$.struct = space$(260) + chr$(0)
    wrBrowseInfo.lpszTitle$.struct = caption$
    'BIF_RETURNONLYFSDIRS: real folders only
    wrBrowseInfo.ulFlags.struct = 1
    calldll #shell32, "SHBrowseForFolderA", wrBrowseInfo as struct, _
        pidl as ulong
    if pidl = 0 then exit function
    path$ = space$(260) + chr$(0)
    calldll #shell32, "SHGetPathFromIDListA", pidl as ulong, _
        path$ as ptr, ok as boolean
    'free the item list that the dialog returned
    open "ole32.dll" for dll as #wrOle32
    calldll #wrOle32, "CoTaskMemFree", pidl as ulong, r as void
    close #wrOle32
    if ok then BrowseForFolder$ = TrimNull$(path$)
end function


'==============================================================
' 14. Colours
'==============================================================
' The Windows API keeps a colour in one number:
' red + green * 256 + blue * 65536, each part 0 to 255.
'==============================================================

' RGB(red, green, blue)
' Result: the colour number of three parts 0 to 255 (other
'         values are limited to that range)
function RGB(red, green, blue)
    red = max(0, min(255, int(red)))
    green = max(0, min(255, int(green)))
    blue = max(0, min(255, int(blue)))
    RGB = red + green * 256 + blue * 65536
end function

' RedOf(colour), GreenOf(colour), BlueOf(colour)
' Result: the red, green or blue part (0 to 255) of a colour
function RedOf(colour)
    RedOf = colour and 255
end function

function GreenOf(colour)
    GreenOf = int(colour / 256) and 255
end function

function BlueOf(colour)
    BlueOf = int(colour / 65536) and 255
end function

' ColorString$(colour)
' Result: the colour as "red green blue" text for the commands
'         of VUVAR:  print #main.g, "color "; ColorString$(c)
' Uses: RedOf, GreenOf, BlueOf
function ColorString$(colour)
    ColorString$ = trim$(str$(RedOf(colour))) + " " _
        + trim$(str$(GreenOf(colour))) + " " _
        + trim$(str$(BlueOf(colour)))
end function

' ColorFromString(colour$)
' Result: the colour number of "red green blue" text, as the
'         colordialog statement returns it
' Uses: RGB
function ColorFromString(colour$)
    ColorFromString = RGB(val(word$(colour$, 1)), _
        val(word$(colour$, 2)), val(word$(colour$, 3)))
end function


'==============================================================
' 15. Drawing and fonts
'==============================================================
' These routines draw with the Windows API on the device context
' (DC) of a window or graphicbox:
'     hDC = GetDC(hwnd(#main.g))
'     call DrawRectangle hDC, 10, 10, 110, 60, 0, RGB(255, 255, 0)
'     call ReleaseDC hwnd(#main.g), hDC
' The graphicbox does not keep such drawing: it is lost when the
' window is covered or sized, and cls does not clear it. Draw it
' again then, or use the graphics commands for lasting drawings.
' Release every DC you get and delete every pen, brush and font
' you make when it is no longer needed.
'==============================================================

' GetDC(hWnd)
' Result: the device context of a window for drawing (0 for the
'         whole screen); give it back with ReleaseDC
function GetDC(hWnd)
    calldll #user32, "GetDC", hWnd as ulong, GetDC as ulong
end function

' ReleaseDC hWnd, hDC
' Gives back a DC got from GetDC for the same window.
sub ReleaseDC hWnd, hDC
    calldll #user32, "ReleaseDC", hWnd as ulong, hDC as ulong, _
        r as long
end sub

' CreatePen(style, penWidth, colour)
' Makes a pen for lines and outlines.
'   style - _PS_SOLID, _PS_DASH or _PS_DOT (these two only with a
'   width of 1), _PS_NULL (no line); penWidth in pixels
' Result: the pen; delete it with DeleteGdiObject
function CreatePen(style, penWidth, colour)
    calldll #gdi32, "CreatePen", style as long, penWidth as long, _
        colour as ulong, CreatePen as ulong
end function

' CreateBrush(colour)
' Makes a solid brush for filling.
' Result: the brush; delete it with DeleteGdiObject
function CreateBrush(colour)
    calldll #gdi32, "CreateSolidBrush", colour as ulong, _
        CreateBrush as ulong
end function

' SelectObject(hDC, hObject)
' Puts a pen, brush or font into a DC for the drawing that
' follows.
' Result: the object of that kind the DC held before; select it
'         again before you delete your own
function SelectObject(hDC, hObject)
    calldll #gdi32, "SelectObject", hDC as ulong, _
        hObject as ulong, SelectObject as ulong
end function

' DeleteGdiObject hObject
' Deletes a pen, brush, font or bitmap that is no longer selected
' into a DC.
sub DeleteGdiObject hObject
    calldll #gdi32, "DeleteObject", hObject as ulong, r as boolean
end sub

' GetStockObject(index)
' Result: a ready-made object of Windows, never to be deleted:
'         0 white brush, 4 black brush, 5 hollow brush, 7 black
'         pen, 8 no pen, 17 default GUI font
function GetStockObject(index)
    calldll #gdi32, "GetStockObject", index as long, _
        GetStockObject as ulong
end function

' DrawLine hDC, x1, y1, x2, y2, colour, penWidth
' Draws a line from x1, y1 to x2, y2 (the end point is left out).
' Uses: CreatePen, SelectObject, DeleteGdiObject
sub DrawLine hDC, x1, y1, x2, y2, colour, penWidth
    hPen = CreatePen(_PS_SOLID, penWidth, colour)
    hOld = SelectObject(hDC, hPen)
    calldll #gdi32, "MoveToEx", hDC as ulong, x1 as long, _
        y1 as long, 0 as long, r as boolean
    calldll #gdi32, "LineTo", hDC as ulong, x2 as long, _
        y2 as long, r as boolean
    hOld = SelectObject(hDC, hOld)
    call DeleteGdiObject hPen
end sub

' DrawShape hDC, shape, x1, y1, x2, y2, lineColor, fillColor
' Draws a rectangle (shape 0), an ellipse inside the box
' (shape 1) or a rectangle with rounded corners (shape 2), with a
' one-pixel outline. x2, y2 lie just outside the shape.
' fillColor is the colour inside, or -1 to leave it as it is.
' Uses: CreatePen, CreateBrush, GetStockObject, SelectObject,
'       DeleteGdiObject
sub DrawShape hDC, shape, x1, y1, x2, y2, lineColor, fillColor
    hPen = CreatePen(_PS_SOLID, 1, lineColor)
    if fillColor = -1 then
        hBrush = GetStockObject(5)
    else
        hBrush = CreateBrush(fillColor)
    end if
    hOldPen = SelectObject(hDC, hPen)
    hOldBrush = SelectObject(hDC, hBrush)
    select case shape
        case 1
            calldll #gdi32, "Ellipse", hDC as ulong, x1 as long, _
                y1 as long, x2 as long, y2 as long, r as boolean
        case 2
            'the corners are rounded with a radius of 8 pixels
            calldll #gdi32, "RoundRect", hDC as ulong, x1 as long, _
                y1 as long, x2 as long, y2 as long, 16 as long, _
                16 as long, r as boolean
        case else
            calldll #gdi32, "Rectangle", hDC as ulong, x1 as long, _
                y1 as long, x2 as long, y2 as long, r as boolean
    end select
    hOldPen = SelectObject(hDC, hOldPen)
    hOldBrush = SelectObject(hDC, hOldBrush)
    call DeleteGdiObject hPen
    if fillColor <> -1 then call DeleteGdiObject hBrush
end sub

' DrawRectangle hDC, x1, y1, x2, y2, lineColor, fillColor
' DrawEllipse hDC, x1, y1, x2, y2, lineColor, fillColor
' Draw a rectangle or an ellipse, see DrawShape.
' Uses: DrawShape
sub DrawRectangle hDC, x1, y1, x2, y2, lineColor, fillColor
    call DrawShape hDC, 0, x1, y1, x2, y2, lineColor, fillColor
end sub

sub DrawEllipse hDC, x1, y1, x2, y2, lineColor, fillColor
    call DrawShape hDC, 1, x1, y1, x2, y2, lineColor, fillColor
end sub

' FillArea hDC, x1, y1, x2, y2, colour
' Fills a rectangle with a colour, without an outline.
' Uses: CreateBrush, DeleteGdiObject
sub FillArea hDC, x1, y1, x2, y2, colour
    struct wrRect, left as long, top as long, _
        right as long, bottom as long
    wrRect.left.struct = x1
    wrRect.top.struct = y1
    wrRect.right.struct = x2
    wrRect.bottom.struct = y2
    hBrush = CreateBrush(colour)
    calldll #user32, "FillRect", hDC as ulong, wrRect as struct, _
        hBrush as ulong, r as long
    call DeleteGdiObject hBrush
end sub

' SetPixel hDC, x, y, colour
' GetPixel(hDC, x, y)
' Colour one pixel, or read its colour (-1 when it lies outside),
' for example of the screen, GetDC(0), at the mouse pointer.
sub SetPixel hDC, x, y, colour
    calldll #gdi32, "SetPixel", hDC as ulong, x as long, _
        y as long, colour as ulong, r as ulong
end sub

function GetPixel(hDC, x, y)
    calldll #gdi32, "GetPixel", hDC as ulong, x as long, _
        y as long, GetPixel as long
end function

' MakeFont(face$, points, bold, italic, underline)
' Makes a font for drawing on a window: MakeFont("Arial", 12,
' 1, 0, 0) is 12 point bold Arial. bold, italic and underline
' are 1 for yes, 0 for no. Select it with SelectObject.
' Result: the font; delete it with DeleteGdiObject after use
' Uses: ScreenDPI
function MakeFont(face$, points, bold, italic, underline)
    'a negative height asks for that height of the characters
    fontHeight = 0 - int(points * ScreenDPI() / 72 + 0.5)
    if bold then weight = 700 else weight = 400
    if italic then italic = 1
    if underline then underline = 1
    'DEFAULT_CHARSET (1); the other settings are the defaults
    calldll #gdi32, "CreateFontA", fontHeight as long, 0 as long, _
        0 as long, 0 as long, weight as long, italic as ulong, _
        underline as ulong, 0 as ulong, 1 as ulong, 0 as ulong, _
        0 as ulong, 0 as ulong, 0 as ulong, face$ as ptr, _
        MakeFont as ulong
end function

' DrawTextAt hDC, txt$, x, y, colour
' Writes one line of text with its upper left corner at x, y,
' in the font selected into the DC, on the background as it is.
sub DrawTextAt hDC, txt$, x, y, colour
    'TRANSPARENT (1): no background box behind the letters
    calldll #gdi32, "SetBkMode", hDC as ulong, 1 as long, r as long
    calldll #gdi32, "SetTextColor", hDC as ulong, colour as ulong, _
        r as ulong
    n = len(txt$)
    calldll #gdi32, "TextOutA", hDC as ulong, x as long, _
        y as long, txt$ as ptr, n as long, r as boolean
end sub

' DrawTextInBox hDC, txt$, x1, y1, x2, y2, format, colour
' Writes text into a rectangle, aligned or wrapped.
'   format - the sum of: 0 left, 1 centred, 2 right, 4 centred
'   top to bottom (single line only), 16 wrapped at words,
'   32 single line, 32768 cut off with "..."; 37 centres one
'   line in the box
sub DrawTextInBox hDC, txt$, x1, y1, x2, y2, format, colour
    struct wrRect, left as long, top as long, _
        right as long, bottom as long
    wrRect.left.struct = x1
    wrRect.top.struct = y1
    wrRect.right.struct = x2
    wrRect.bottom.struct = y2
    calldll #gdi32, "SetBkMode", hDC as ulong, 1 as long, r as long
    calldll #gdi32, "SetTextColor", hDC as ulong, colour as ulong, _
        r as ulong
    n = len(txt$)
    calldll #user32, "DrawTextA", hDC as ulong, txt$ as ptr, _
        n as long, wrRect as struct, format as ulong, r as long
end sub

' TextWidth(hDC, txt$)
' TextHeight(hDC)
' Measure the width of a line of text, or the height of a line,
' in pixels in the font selected into the DC, for example to
' centre a text or to fit a column.
function TextWidth(hDC, txt$)
    struct wrSize, cx as long, cy as long
    n = len(txt$)
    calldll #gdi32, "GetTextExtentPoint32A", hDC as ulong, _
        txt$ as ptr, n as long, wrSize as struct, r as boolean
    TextWidth = wrSize.cx.struct
end function

function TextHeight(hDC)
    struct wrSize, cx as long, cy as long
    calldll #gdi32, "GetTextExtentPoint32A", hDC as ulong, _
        "Ay" as ptr, 2 as long, wrSize as struct, r as boolean
    TextHeight = wrSize.cy.struct
end function


'==============================================================
' 16. Keyboard and mouse buttons
'==============================================================
' Keys are given by their virtual key code:
'    1 left, 2 right, 4 middle mouse button, 8 Backspace, 9 Tab,
'   13 Enter, 16 Shift, 17 Ctrl, 18 Alt, 19 Pause, 20 Caps Lock,
'   27 Esc, 32 space bar, 33 Page Up, 34 Page Down, 35 End,
'   36 Home, 37 to 40 the arrows left, up, right, down,
'   45 Insert, 46 Delete, 48 to 57 the keys 0 to 9, 65 to 90 the
'   keys A to Z (asc("A") and so on), 96 to 105 the number pad
'   keys 0 to 9, 112 to 123 F1 to F12, 144 Num Lock,
'   145 Scroll Lock.
' The state is read whichever program is active; check it from
' a timer for games and hot keys.
'==============================================================

' KeyIsDown(keyCode)
' Result: 1 when the key or mouse button is held down now, else
'         0. Mouse buttons are read as they are built: when the
'         user has swapped them, 1 is the right button.
function KeyIsDown(keyCode)
    calldll #user32, "GetAsyncKeyState", keyCode as long, _
        state as short
    'the highest bit, which makes the short negative, means down
    if state < 0 then KeyIsDown = 1 else KeyIsDown = 0
end function

' KeyIsToggled(keyCode)
' Result: 1 when a toggle key (20 Caps Lock, 144 Num Lock,
'         145 Scroll Lock) is switched on, else 0
function KeyIsToggled(keyCode)
    calldll #user32, "GetKeyState", keyCode as long, _
        state as ushort
    'the lowest bit is the toggle state
    KeyIsToggled = state and 1
end function

' ShiftIsDown(), CtrlIsDown(), AltIsDown()
' Result: 1 when Shift, Ctrl or Alt is held down, else 0, for
'         example to tell Ctrl+click from a plain click
' Uses: KeyIsDown
function ShiftIsDown()
    ShiftIsDown = KeyIsDown(16)
end function

function CtrlIsDown()
    CtrlIsDown = KeyIsDown(17)
end function

function AltIsDown()
    AltIsDown = KeyIsDown(18)
end function

'==============================================================
' end of wrapper32.bas
'==============================================================
