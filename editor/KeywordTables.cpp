/*
 * Builds the three shared keyword lists from the constant tables and then adds a user's own
 * keywords to the colouring list. The syntax-help entries are joined and split into SyntaxTable,
 * with SyntaxCount as its last usable index. The completion pieces are concatenated into
 * AutoCompleteList, and LexerKeywords is that list in lower case. BuildKeywordLists must run
 * before LoadCustomKeywords, because it overwrites LexerKeywords and would drop anything appended
 * earlier. LoadCustomKeywords then appends the lower-cased keywords file from the data folder, and
 * it appends again on every call, so calling it twice without a rebuild leaves the custom words in
 * the list twice.
 */
#include "editor/KeywordTables.h"

#include "core/Ansi.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "platform/safewrite/UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLatin1String>

#include <iterator>

namespace qm {

namespace {

// The syntax-help entries in table order. Each entry is its syntax line (two lines
// for menu, calldll, date$, function, for, select case and colordialog), then one or two
// description lines beginning with an apostrophe, separated by a line feed alone. The lookup key
// is the text before the first blank, so every syntax line has a blank after its keyword, except
// entry 193. No entry may contain "|", the separator the table is built with. All text is ASCII.
constexpr const char* kSyntaxEntries[] = {
    // 0-30: graphics commands (sent to a graphics window or graphicbox)
    /*   0 */ "backcolor colorname (or) backcolor red green blue\n"
              "'set graphics backcolor to fill objects and back text",
    /*   1 */ "color colorname (or) color red green blue\n"
              "'set the pen color for lines, outlines and text",
    /*   2 */ "box x y\n"
              "'draw a box from the pen position to the corner x, y",
    /*   3 */ "boxfilled x y\n"
              "'draw a box from the pen position to x, y, filled with the backcolor",
    /*   4 */ "circle r\n"
              "'draw a circle of radius r around the pen position",
    /*   5 */ "circlefilled r\n"
              "'draw a circle of radius r around the pen, filled with the backcolor",
    /*   6 */ "drawbmp bmpname x y\n"
              "'draw a bitmap loaded with loadbmp with its top left corner at x, y",
    /*   7 */ "ellipse w h\n"
              "'draw an ellipse w wide and h high around the pen position",
    /*   8 */ "ellipsefilled w h\n"
              "'draw an ellipse w by h around the pen, filled with the backcolor",
    /*   9 */ "fill colorname (or) fill red green blue\n"
              "'fill the whole graphics area with a color",
    /*  10 */ "line x1 y1 x2 y2\n"
              "'draw a line from x1, y1 to x2, y2; the pen stays where it was",
    /*  11 */ "pie w h angle1 angle2\n"
              "'draw a pie slice of an ellipse w by h around the pen position,\n"
              "'starting at angle1 and sweeping angle2 degrees clockwise",
    /*  12 */ "piefilled w h angle1 angle2\n"
              "'draw a pie slice of an ellipse w by h around the pen, filled with\n"
              "'the backcolor, starting at angle1 and sweeping angle2 degrees",
    /*  13 */ "place x y\n"
              "'move the pen to x, y without drawing; text is drawn from there",
    /*  14 */ "posxy xVar yVar\n"
              "'put the pen position into xVar and yVar",
    /*  15 */ "rule over (or) rule xor\n"
              "'set how drawing combines with what is under it: over paints, xor inverts",
    /*  16 */ "stringwidth? text$ width\n"
              "'put the width in pixels of text$ in the current font into width",
    /*  17 */ "size n\n"
              "'set the pen width to n pixels",
    /*  18 */ "segment segVar\n"
              "'put the number of the current drawing segment into segVar",
    /*  19 */ "delsegment n\n"
              "'delete flushed drawing segment n so that it is not redrawn",
    /*  20 */ "redraw [n]\n"
              "'redraw all flushed segments, or only segment n",
    /*  21 */ "goto x y\n"
              "'move the pen to x, y without drawing\n"
              "'(as a statement, goto [label] jumps to a branch label)",
    /*  22 */ "go distance\n"
              "'move the pen forward in its direction, drawing while the pen is down",
    /*  23 */ "set x y\n"
              "'draw a point at x, y in the pen color and size",
    /*  24 */ "turn angle\n"
              "'turn drawing direction by angle given,\n"
              "'clockwise if angle is positive",
    /*  25 */ "font facename pointsize [bold] [italic] [underscore]\n"
              "'set the font for text; write blanks in the face name as _ (courier_new)",
    /*  26 */ "getbmp bmpname x y w h\n"
              "'copy an area of the graphics window into a bitmap called bmpname",
    /*  27 */ "locate x y w h\n"
              "'move and resize a graphicbox or other control, then refresh its window\n"
              "'(as a statement, locate column, row places the main window's text cursor)",
    /*  28 */ "trapclose branchlabel\n"
              "'go to branchlabel (or call a sub of that name) when the user closes the window",
    /*  29 */ "when event branchlabel\n"
              "'handle a mouse or key event: leftButtonDown, mouseMove, characterInput, ...",
    /*  30 */ "bmpsave \"bmpname\", \"filename.bmp\"\n"
              "'save a bitmap loaded with loadbmp or taken with getbmp as a .bmp file",

    // 31-42: text-editor control commands
    /*  31 */ "!contents string$ (or) !contents #handle\n"
              "'replace the text of a text editor with a string or with an open file's contents",
    /*  32 */ "!contents? text$\n"
              "'put the whole text of a text editor into text$",
    /*  33 */ "!font facename pointsize\n"
              "'set the font of a text editor or textbox; write blanks in the face name as _",
    /*  34 */ "!line n line$\n"
              "'put line number n of a text editor into line$",
    /*  35 */ "!lines count\n"
              "'put the number of lines of a text editor into count",
    /*  36 */ "!modified? answer$\n"
              "'answer$ is true when the text has changed since it was last set, else false",
    /*  37 */ "!origin? column row\n"
              "'put the first visible column and row of a text editor into column and row",
    /*  38 */ "!origin column row\n"
              "'scroll a text editor so that column, row is at its top left",
    /*  39 */ "!selection? selected$\n"
              "'put the highlighted text of a text editor into selected$",
    /*  40 */ "!trapclose branchlabel\n"
              "'go to branchlabel when the user closes a text window",
    /*  41 */ "!select column row\n"
              "'move the caret of a text editor to column, row",
    /*  42 */ "!locate x y w h\n"
              "'move and resize a text editor control, then refresh its window",

    // 43-61: controls, list commands, menus
    /*  43 */ "bmpbutton #h.ext, \"filename.bmp\", branchlabel, corner, x, y\n"
              "'create a button that shows a bitmap",
    /*  44 */ "bitmap bmpname\n"
              "'show another bitmap, loaded with loadbmp, on a bmpbutton",
    /*  45 */ "button #h.ext, \"label\", branchlabel, corner, x, y [, w, h]\n"
              "'create a pushbutton control",
    /*  46 */ "checkbox #h.ext, \"label\", setlabel, resetlabel, x, y, w, h\n"
              "'create a checkbox; setlabel or resetlabel runs when it is ticked or cleared",
    /*  47 */ "value? result$\n"
              "'put the state of a checkbox or radiobutton, set or reset, into result$",
    /*  48 */ "combobox #h.ext, array$(), branchlabel, x, y, w, h\n"
              "'create a drop-down list of the items of array$(); reload refreshes it",
    /*  49 */ "select item$\n"
              "'select the listbox or combobox item whose text is item$",
    /*  50 */ "selectindex n\n"
              "'select item n of a listbox or combobox (1 is the first item)",
    /*  51 */ "selection? item$\n"
              "'put the text of the selected listbox or combobox item into item$",
    /*  52 */ "selectionindex? n\n"
              "'put the index of the selected listbox or combobox item into n, 0 when none",
    /*  53 */ "graphicbox #h.ext, x, y, w, h\n"
              "'create an area inside a window that takes graphics commands",
    /*  54 */ "groupbox #h.ext, \"label\", x, y, w, h\n"
              "'create a labelled frame that groups controls such as radiobuttons",
    /*  55 */ "listbox #h.ext, array$(), branchlabel, x, y, w, h\n"
              "'create a list of the items of array$(); a double-click goes to branchlabel",
    /*  56 */ "menu #h, \"title\", \"item1\", branchlabel1 [, \"item2\", branchlabel2 ...]\n"
              "menu #main, \"&File\", \"&Open\", [open], \"E&xit\", [quit]\n"
              "'add a menu to a window before it is opened; & marks the access key",
    /*  57 */ "popupmenu \"item1\", branchlabel1 [, \"item2\", branchlabel2 ...]\n"
              "'show a menu at the mouse pointer; the chosen item's branchlabel runs",
    /*  58 */ "radiobutton #h.ext, \"label\", setlabel, resetlabel, x, y, w, h\n"
              "'create a radiobutton; only one in a window or groupbox can be set",
    /*  59 */ "statictext #h.ext, \"text\", x, y, w, h\n"
              "'create a label of fixed text; print #h.ext, text$ changes it",
    /*  60 */ "textbox #h.ext, x, y, w, h\n"
              "'create a one-line text entry box; send it !contents? v$ to read its text",
    /*  61 */ "texteditor #h.ext, x, y, w, h\n"
              "'create a multi-line text editing area with scroll bars",

    // 62-73: sprites
    /*  62 */ "addsprite spritename bmpname [bmpname2 ...]\n"
              "'create a sprite from bitmaps loaded with loadbmp (mask above image)",
    /*  63 */ "background bmpname\n"
              "'use a loaded bitmap as the background behind the sprites",
    /*  64 */ "backgroundxy x y\n"
              "'show the background bitmap from its point x, y at the top left",
    /*  65 */ "cyclesprite spritename n [once]\n"
              "'animate a sprite through its images, n images a step (-n backwards)",
    /*  66 */ "spritecollides spritename list$\n"
              "'put the names of the sprites touching spritename into list$",
    /*  67 */ "spriteimage spritename bmpname\n"
              "'change the image a sprite shows",
    /*  68 */ "spritemovexy spritename dx dy\n"
              "'move a sprite by dx, dy pixels each time drawsprites runs",
    /*  69 */ "spriteorient spritename orientation\n"
              "'show a sprite normal, flip, mirror or rotate180",
    /*  70 */ "spritescale spritename percent\n"
              "'draw a sprite at percent of its size (100 is full size)",
    /*  71 */ "spritevisible spritename on (or) off\n"
              "'show or hide a sprite",
    /*  72 */ "spritexy spritename x y\n"
              "'place a sprite with its top left corner at x, y",
    /*  73 */ "spritexy? spritename x y\n"
              "'put the position of a sprite into x and y",

    // 74-90: dialogs, strings, programs
    /*  74 */ "confirm \"question\"; answer$\n"
              "'ask a yes or no question; answer$ is yes or no",
    /*  75 */ "cursor normal (or) hourglass (or) crosshair (or) arrow (or) text\n"
              "'change the shape of the mouse pointer",
    /*  76 */ "filedialog \"title\", \"*.ext\", filename$\n"
              "'ask for a file name; filename$ is empty when the user cancels",
    /*  77 */ "fontdialog \"facename size\", fontspec$\n"
              "'let the user choose a font; fontspec$ is empty when the user cancels",
    /*  78 */ "instr (string$, search$ [, start])\n"
              "'return the position of search$ in string$ from start, 0 when not found",
    /*  79 */ "left$ (string$, n)\n"
              "'return the leftmost n characters of string$",
    /*  80 */ "mid$ (string$, start [, n])\n"
              "'return n characters of string$ from start, or all to the end without n",
    /*  81 */ "name oldname$ as newname$\n"
              "'rename a file",
    /*  82 */ "notice \"title\" + chr$(13) + \"message\"\n"
              "'show a message box; the text before chr$(13) becomes its title",
    /*  83 */ "playwave \"filename.wav\" [, sync (or) async (or) loop]\n"
              "'play a wave file; playing an empty file name stops the sound",
    /*  84 */ "prompt \"message\"; response$\n"
              "'ask for a line of text; response$ holds the default and then the answer",
    /*  85 */ "right$ (string$, n)\n"
              "'return the rightmost n characters of string$",
    /*  86 */ "run \"program [arguments]\" [, mode]\n"
              "'start another program; mode is HIDE, SHOWNORMAL, SHOWMAXIMIZED, ...",
    /*  87 */ "timer milliseconds, branchlabel\n"
              "'go to branchlabel every so many milliseconds; timer 0 stops it",
    /*  88 */ "titlebar caption$\n"
              "'set the caption of the main window",
    /*  89 */ "using (\"###.##\", number)\n"
              "'return number as a string formatted by a template of # and .",
    /*  90 */ "word$ (string$, n [, delimiter$])\n"
              "'return word n of string$; words are separated by blanks or delimiter$",

    // 91-140: functions and statements
    /*  91 */ "abs (n)\n"
              "'return the absolute value of n",
    /*  92 */ "acs (n)\n"
              "'return the arc cosine of n, in radians",
    /*  93 */ "asc (string$)\n"
              "'return the ASCII code of the first character of string$",
    /*  94 */ "asn (n)\n"
              "'return the arc sine of n, in radians",
    /*  95 */ "atn (n)\n"
              "'return the arc tangent of n, in radians",
    /*  96 */ "call subname param1, param2 ...\n"
              "'run a sub, passing it the parameters (without parentheses)",
    /*  97 */ "calldll #dll, \"FunctionName\", param1 as type, ... , result as type\n"
              "types: long, ulong, short, ushort, word, dword, boolean, ptr, void\n"
              "'call a function of a DLL opened with open \"name.dll\" for dll as #dll",
    /*  98 */ "chr$ (n)\n"
              "'return the character whose ASCII code is n",
    /*  99 */ "cos (n)\n"
              "'return the cosine of angle n, given in radians",
    /* 100 */ "date$ ()\n"
              "date$ (\"mm/dd/yyyy\") (or) date$ (\"yyyy/mm/dd\") (or) date$ (\"days\")\n"
              "'return today's date (Jan 31, 2024), or in the format given",
    /* 101 */ "dechex$ (n)\n"
              "'return n as a hexadecimal string",
    /* 102 */ "dim array(size) (or) dim array(rows, columns)\n"
              "'declare an array; its indexes run from 0 to size",
    /* 103 */ "eof (#h)\n"
              "'return -1 at the end of a file opened for input, else 0",
    /* 104 */ "exp (n)\n"
              "'return e raised to the power n",
    /* 105 */ "field #h, length1 as var1$, length2 as var2 ...\n"
              "'lay out the record of a file opened for random access",
    /* 106 */ "function function_name([param1],[param2] [,...paramx])\n"
              "{code} : function_name=value : end function)\n"
              "'implement a programmer-defined function",
    /* 107 */ "get #h, recordnumber\n"
              "'read a record of a random-access file into its field variables",
    /* 108 */ "gettrim #h, recordnumber\n"
              "'read a record like get, trimming blanks from its string fields",
    /* 109 */ "hexdec (hex$)\n"
              "'return the value of a hexadecimal string",
    /* 110 */ "hwnd (#h)\n"
              "'return the window handle of a window or control, for API calls",
    /* 111 */ "hbmp (bmpname$)\n"
              "'return the handle of a bitmap loaded with loadbmp, for API calls",
    /* 112 */ "inp (port)\n"
              "'return the byte read from a hardware port",
    /* 113 */ "input [#h,] [\"prompt\";] var1 [, var2 ...]\n"
              "'read values from the keyboard, a file or a window into variables",
    /* 114 */ "int (n)\n"
              "'return the whole-number part of n",
    /* 115 */ "kill filename$\n"
              "'delete a file",
    /* 116 */ "len (string$)\n"
              "'return the number of characters of string$",
    /* 117 */ "lof (#h)\n"
              "'return the length in bytes of an open file",
    /* 118 */ "log (n)\n"
              "'return the natural logarithm of n",
    /* 119 */ "lower$ (string$)\n"
              "'return string$ in lower case",
    /* 120 */ "mainwin columns rows\n"
              "'set the size of the main text window in characters",
    /* 121 */ "max (a, b)\n"
              "'return the greater of a and b",
    /* 122 */ "min (a, b)\n"
              "'return the smaller of a and b",
    /* 123 */ "mkdir (path$)\n"
              "'create a folder; return 0 on success",
    /* 124 */ "oncomerror branchlabel\n"
              "'go to branchlabel on a serial port error; ComError and ComPortNumber tell which",
    /* 125 */ "out port, value\n"
              "'write a byte to a hardware port",
    /* 126 */ "put #h, recordnumber\n"
              "'write the field variables as a record of a random-access file",
    /* 127 */ "redim array(size)\n"
              "'resize an array; its contents are lost",
    /* 128 */ "remdir (path$)\n"
              "'remove an empty folder; return 0 on success",
    /* 129 */ "rnd (1)\n"
              "'return a random number from 0 up to but not including 1",
    /* 130 */ "sin (n)\n"
              "'return the sine of angle n, given in radians",
    /* 131 */ "sort array(), first, last [, column]\n"
              "'sort elements first to last of an array; first greater than last sorts descending",
    /* 132 */ "space$ (n)\n"
              "'return a string of n blanks",
    /* 133 */ "str$ (n)\n"
              "'return the number n as a string",
    /* 134 */ "sub subname param1, param2 ...\n"
              "'begin a sub that ends at end sub; call subname or an event runs it",
    /* 135 */ "tan (n)\n"
              "'return the tangent of angle n, given in radians",
    /* 136 */ "time$ ([format$])\n"
              "'return the time as hh:mm:ss; format$ seconds or milliseconds gives a number",
    /* 137 */ "trace n\n"
              "'set how the debugger steps: 0 full speed, 1 animate, 2 single step",
    /* 138 */ "trim$ (string$)\n"
              "'return string$ without leading and trailing blanks",
    /* 139 */ "upper$ (string$)\n"
              "'return string$ in upper case",
    /* 140 */ "val (string$)\n"
              "'return the numeric value of string$, 0 when it holds no number",

    // 141-162: statements
    /* 141 */ "loadbmp \"bmpname\", \"filename.bmp\"\n"
              "'load a bitmap file under bmpname for drawbmp, bitmap and sprites",
    /* 142 */ "gosub branchlabel\n"
              "'run the routine at branchlabel; return comes back after the gosub",
    /* 143 */ "open \"filename\" for mode as #h [len = n]\n"
              "'open a file for input, output, append, random or binary under #h,\n"
              "'or a window (window, dialog, graphics, text ...) or a dll by its title or name",
    /* 144 */ "close #h\n"
              "'close a file, window or dll opened with open",
    /* 145 */ "rem comment\n"
              "'a remark the program ignores; an apostrophe does the same",
    /* 146 */ "struct name, member1 as type1, member2 as type2 ...\n"
              "'define a structure for DLL calls; use name.member.struct for a member",
    /* 147 */ "unloadbmp bmpname$\n"
              "'free the memory of a bitmap loaded with loadbmp",
    /* 148 */ "nomainwin \n"
              "'run the program without the main text window",
    /* 149 */ "wait \n"
              "'stop and wait for the user: a click, a menu choice, a timer, ...",
    /* 150 */ "beep \n"
              "'sound the system beep",
    /* 151 */ "cls \n"
              "'clear the main window; sent to a graphics window, clear its drawing",
    /* 152 */ "dump \n"
              "'send what lprint has printed to the printer now",
    /* 153 */ "end \n"
              "'end the program; end if, end select, end sub and end function close blocks",
    /* 154 */ "for var = start to finish [step increment]\n"
              "{code} : [exit for] : next var\n"
              "'repeat code, counting var from start to finish",
    /* 155 */ "if condition then statements [else statements]\n"
              "'run statements when condition is true; a block ends with end if",
    /* 156 */ "let var = expression\n"
              "'assign a value to a variable; the word let may be left out",
    /* 157 */ "print [#h,] expression [; expression ...]\n"
              "'print to the main window or a file, or send a command to a window or control",
    /* 158 */ "lprint expression\n"
              "'print to the printer; dump sends the page",
    /* 159 */ "printerdialog \n"
              "'show the print dialog; PrinterName$ is empty when the user cancels",
    /* 160 */ "return \n"
              "'go back to the statement after the last gosub",
    /* 161 */ "scan \n"
              "'handle waiting user events inside a long loop",
    /* 162 */ "while condition ... wend\n"
              "'repeat the code up to wend as long as condition is true",

    // 163-180: special variables
    /* 163 */ "CommandLine$ \n"
              "'contains command line arguments",
    /* 164 */ "DefaultDir$ \n"
              "'contains the folder the program started in",
    /* 165 */ "DisplayWidth \n"
              "'contains the width of the screen in pixels",
    /* 166 */ "DisplayHeight \n"
              "'contains the height of the screen in pixels",
    /* 167 */ "Drives$ \n"
              "'contains the drive letters of the system, such as a: c: d:",
    /* 168 */ "Inkey$ \n"
              "'contains the key pressed in a graphics window (when characterInput)",
    /* 169 */ "Platform$ \n"
              "'contains the name of the operating system the program runs on",
    /* 170 */ "UpperLeftX \n"
              "'x position in pixels of the next window opened; set it before open",
    /* 171 */ "UpperLeftY \n"
              "'y position in pixels of the next window opened; set it before open",
    /* 172 */ "Version$ \n"
              "'contains the version of Razoraz EVOZE running the program",
    /* 173 */ "WindowHeight \n"
              "'height in pixels of the next window opened; set it before open",
    /* 174 */ "WindowWidth \n"
              "'width in pixels of the next window opened; set it before open",
    /* 175 */ "ForegroundColor$ \n"
              "'text color of the next window opened, by name or as red green blue",
    /* 176 */ "BackgroundColor$ \n"
              "'background color of the next window opened, by name or as red green blue",
    /* 177 */ "TextboxColor$ \n"
              "'background color of the textboxes of the next window opened",
    /* 178 */ "TexteditorColor$ \n"
              "'background color of the text editors of the next window opened",
    /* 179 */ "ListboxColor$ \n"
              "'background color of the listboxes of the next window opened",
    /* 180 */ "ComboboxColor$ \n"
              "'background color of the comboboxes of the next window opened",

    // 181-197: data, files, calls
    /* 181 */ "READ var1 [, var2 ...]\n"
              "'read the next values of the DATA statements into variables",
    /* 182 */ "DATA value1, value2 ...\n"
              "'list values for READ; strings may stand without quotes",
    /* 183 */ "RESTORE [branchlabel]\n"
              "'make the next READ start at the first DATA, or at the first after branchlabel",
    /* 184 */ "select case expression\n"
              "case value1 [, value2] : {code} : case else : {code} : end select\n"
              "'run the code of the first case that matches expression",
    /* 185 */ "colordialog \"color\", chosen$\n"
              "chosen$ = \"red green blue\" (empty when cancelled)\n"
              "'let the user choose a color, starting at the color given",
    /* 186 */ "callback address, functionname(type1, type2 ...), returntype\n"
              "'make the address of a function for a DLL that calls back into the program",
    /* 187 */ "inputto$ (#h, delimiter$)\n"
              "'return the text of a file up to the next delimiter character",
    /* 188 */ "sqr (n)\n"
              "'return the square root of n",
    /* 189 */ "loc (#h)\n"
              "'return the position in an open file: the last record read or written",
    /* 190 */ "seek #h, position\n"
              "'move the read and write position of a binary file to position",
    /* 191 */ "randomize n\n"
              "'seed the random number generator with n, from 0 to 1",
    /* 192 */ "winstring (address)\n"
              "'return the text at a memory address, such as one a DLL returns",
    /* 193 */ "txcount(#handle)\n"
              "'return number of bytes in transmit queue",
    /* 194 */ "tab (n)\n"
              "'move printing in the main window to column n",
    /* 195 */ "GLOBAL var1 [, var2 ...]\n"
              "'declare variables seen inside subs and functions",
    /* 196 */ "ByRef param\n"
              "'pass a parameter by reference, so that changes reach the caller's variable",
    /* 197 */ "Maphandle #oldhandle, #newhandle\n"
              "'give an open file or window a new handle, for example in a loop",

    // 198-208: scroll bars, evaluation, errors, control state
    /* 198 */ "vertscrollbar on (or) off [min max]\n"
              "'show or hide the vertical scroll bar of a graphics window;\n"
              "'min and max set the scrolling range in pixels",
    /* 199 */ "horizcrollbar on (or) off [min max]\n"
              "'show or hide the horizontal scroll bar of a graphics window;\n"
              "'min and max set the scrolling range in pixels",
    /* 200 */ "eval$ (expression$)\n"
              "'evaluate the code in expression$ and return the result as a string",
    /* 201 */ "eval (expression$)\n"
              "'evaluate the code in expression$ and return the result as a number",
    /* 202 */ "do [while (or) until condition] ... loop [while (or) until condition]\n"
              "'repeat the code up to loop; exit do leaves the loop",
    /* 203 */ "PrinterFont$ \n"
              "'the font lprint uses, such as courier_new 10",
    /* 204 */ "ON ERROR GOTO branchlabel\n"
              "'go to branchlabel on a run-time error; Err and Err$ tell which",
    /* 205 */ "enable (sent to a control as !enable)\n"
              "'let the user work with a disabled control again",
    /* 206 */ "disable (sent to a control as !disable)\n"
              "'grey out a control so that the user cannot work with it",
    /* 207 */ "show (sent to a control as !show)\n"
              "'make a hidden control or window visible",
    /* 208 */ "hide (sent to a control as !hide)\n"
              "'hide a control or window without closing it",

    // 209-222: MIDI and joysticks
    /* 209 */ "PLAYMIDI filename$, length\n"
              "'play a MIDI file; length receives its length for MIDIPOS",
    /* 210 */ "STOPMIDI \n"
              "'stop the MIDI file that is playing",
    /* 211 */ "MIDIPOS ()\n"
              "'return how far the MIDI file has played; it equals length at the end",
    /* 212 */ "READJOYSTICK n\n"
              "'read joystick n (1 or 2) into Joy1x, Joy1y ... or Joy2x, Joy2y ...",
    /* 213 */ "Joy1x \n"
              "'x position of joystick 1 after READJOYSTICK 1",
    /* 214 */ "Joy1y \n"
              "'y position of joystick 1 after READJOYSTICK 1",
    /* 215 */ "Joy1z \n"
              "'z position of joystick 1 after READJOYSTICK 1",
    /* 216 */ "Joy1button1 \n"
              "'1 when button 1 of joystick 1 is down, else 0, after READJOYSTICK 1",
    /* 217 */ "Joy1button2 \n"
              "'1 when button 2 of joystick 1 is down, else 0, after READJOYSTICK 1",
    /* 218 */ "Joy2x \n"
              "'x position of joystick 2 after READJOYSTICK 2",
    /* 219 */ "Joy2y \n"
              "'y position of joystick 2 after READJOYSTICK 2",
    /* 220 */ "Joy2z \n"
              "'z position of joystick 2 after READJOYSTICK 2",
    /* 221 */ "Joy2button1 \n"
              "'1 when button 1 of joystick 2 is down, else 0, after READJOYSTICK 2",
    /* 222 */ "Joy2button2 \n"
              "'1 when button 2 of joystick 2 is down, else 0, after READJOYSTICK 2",

    // 223-231: style bits, sprites, MOD
    /* 223 */ "stylebits #h.ext, addbits, removebits, addextended, removeextended\n"
              "'change the window style bits of a window or control before it is opened",
    /* 224 */ "centersprite spritename\n"
              "'make spritexy place the sprite's centre instead of its top left corner",
    /* 225 */ "removesprite spritename\n"
              "'delete a sprite",
    /* 226 */ "spriteoffset spritename x y\n"
              "'draw a sprite x, y pixels away from its position",
    /* 227 */ "spritetravelxy spritename x y speed [branchlabel]\n"
              "'move a sprite toward x, y by speed pixels each time drawsprites runs,\n"
              "'going to branchlabel when it arrives",
    /* 228 */ "spritetofront spritename\n"
              "'draw the sprite in front of all other sprites",
    /* 229 */ "spritetoback spritename\n"
              "'draw the sprite behind all other sprites",
    /* 230 */ "spriteround spritename\n"
              "'test collisions with the sprite as a round shape, not a rectangle",
    /* 231 */ "MOD \n"
              "'num1 MOD num2 = remainder of num1 divided by num2",
};
// The entries are numbered 0 to 231 in the comments above, and BuildKeywordLists relies on that
// count. Joining 232 entries with a trailing "|" and splitting yields 233 elements, so SyntaxCount
// becomes 233 - 2 = 231, the index of the last entry (MOD). Adding or removing an entry means
// changing this assertion and the index labels together. An entry that held a "|" would split into
// two elements and shift every later index without tripping this check, because it counts array
// elements, not split results.
static_assert(std::size(kSyntaxEntries) == 232, "the syntax-help table has 232 entries");

// The completion list, in 15 pieces, each ending with a blank: 256 words, 1,824 characters.
// Not strictly sorted; "End" and "Lower$" each stand twice.
constexpr const char* kCompletionPieces[] = {
    /*  1 */ "Abs Abs( Acs Acs( Append As Asc Asc( Asn Asn( Atn Atn( BackgroundColor$ Beep Binary BmpButton BmpSave Boolean ",
    /*  2 */ "Button Call CallBack CallDLL Case Checkbox Chr$ Chr$( Close Cls Colordialog Combobox ComboboxColor$ ",
    /*  3 */ "CommandLine$ Confirm Cos Cos( Cursor Data Date$ Date$( DecHex$ DecHex$( DefaultDir$ Dialog Dialog_fs Dialog_modal ",
    /*  4 */ "Dialog_nf Dialog_nf_modal Dialog_nf_fs Dim DisplayHeight DisplayWidth DLL Do Drives$ Dword Dump ",
    /*  5 */ "Else End Eof Eof( Err Error Err$ Eval Eval( Eval$ Eval$( Exit Exp Exp( Field FileDialog Files Files( FontDialog End For ForegroundColor$ Function ",
    /*  6 */ "Get GetTrim Global GoSub GoTo Graphics Graphics_fs Graphics_fs_nsb Graphics_nsb Graphics_nf_nsb ",
    /*  7 */ "Graphicbox Groupbox hBmp hBmp( HexDec HexDec( hWnd hWnd( If Inkey$ Inp Input Input$ Input$( Inputto$ Inputto$( Instr Instr( Int Int( Joy1x Joy1y Joy1z Joy1button1 Joy1button2 Joy2x Joy2y Joy2z Joy2button1 Joy2button2 ",
    /*  8 */ "Kill Left$ Left$( Len Len( Let Line Listbox ListboxColor$ LL LoadBmp LoadBmp( Locate Loc Lof Lof( Log Log( Long Loop Lower$ Lower$ ",
    /*  9 */ "LPrint LR Maphandle Max Max( Menu Midipos Mid$ Mid$( Min Min( MkDir Mod Name Next NoMainWin Notice On Open Out Output Platform$ Playmidi ",
    /* 10 */ "PlayWave PopupMenu Print PrinterDialog PrinterFont$ Prompt Ptr Put Radiobutton Randomize Read Readjoystick ReDim ReDim( Rem ",
    /* 11 */ "Restore Resume Return Right$ Right$( RmDir Rnd Rnd( Run Scan Seek Select Short Sin Sin( Sort Sort( Space$ Space$( Spreadsheet ",
    /* 12 */ "Sqr Sqr( StartupDir$ Statictext Str$ Str$( Stopmidi struct Stylebits Sub Tab Tab( Tan Tan( Text Textbox TextboxColor$ Texteditor TexteditorColor$ ",
    /* 13 */ "Text_fs Text_nsb Text_nsb_ins Then Time$ Timer TitleBar Trace Trim$ Txcount UL Ulong ",
    /* 14 */ "UnloadBmp Until Upper$ Upper$( UpperLeftX UpperLeftY UR Ushort Using Using( Val Val( Version$ Void Wait Wend ",
    /* 15 */ "While Window WindowHeight WindowWidth Window_nf Winstring Winstring( Word Word$ Word$( ",
};
// Only the number of pieces is checked, not the words inside them. Because each piece ends with a
// blank, concatenating the pieces gives words separated by single blanks, with one trailing blank.
// A piece added without its trailing blank would glue its last word to the first word of the next
// piece. The duplicate words are kept as they stand, and nothing here sorts or removes them.
static_assert(std::size(kCompletionPieces) == 15, "the completion list has 15 pieces");


} // namespace

// Rebuilds all three lists from scratch each time it is called. SyntaxTable is reassigned, and
// AutoCompleteList is cleared before it is filled, so repeated calls give the same result rather
// than growing the lists. LexerKeywords is replaced as a whole, which drops any custom keywords
// that LoadCustomKeywords appended before. The line feeds inside an entry survive, because
// splitting happens only at "|", so one SyntaxTable element holds the syntax line or lines and the
// apostrophe description lines of one entry.
void BuildKeywordLists()
{
    // 1. Join the entries in table order, each followed by "|".
    QString joined;
    // Walks the array in declaration order, so each entry's position in SyntaxTable equals its
    // index label in the table (entry 0 is backcolor, entry 231 is MOD).
    for (const char* entry : kSyntaxEntries) {
        // QLatin1String turns each byte into the code point of the same value. Since every entry
        // is ASCII, the text reaches the QString unchanged.
        joined += QLatin1String(entry);
        // The separator follows every entry, including the last. That is why the split below ends
        // with one empty element, which Qt::KeepEmptyParts keeps and the SyntaxCount arithmetic
        // then subtracts.
        joined += QLatin1Char('|');
    }
    // 2. Split at every "|": 233 elements, the last one empty.
    SyntaxTable = joined.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    // 3. The highest usable index: the upper bound (size - 1) minus 1.
    SyntaxCount = int(SyntaxTable.size()) - 2;
    // 4. The completion list.
    AutoCompleteList.clear();
    // Cleared just before this loop, so the list holds exactly the 15 pieces in order and keeps
    // the trailing blank of the last piece. LexerKeywords is derived from this text, so that blank
    // ends up directly in front of any custom keywords appended later.
    for (const char* piece : kCompletionPieces)
        AutoCompleteList += QLatin1String(piece);
    // 5. The colouring list, losing any custom keywords appended before.
    LexerKeywords = AutoCompleteList.toLower();
}

// Appends to LexerKeywords and never resets it, so it expects BuildKeywordLists to have run first.
// When it returns early, whether for a missing data folder, a missing file or a failed read, the
// built-in colouring list is left untouched. AutoCompleteList and SyntaxTable are never changed
// here, so custom words get colouring only, not completion or syntax help.
void LoadCustomKeywords()
{
    // Without a data folder there is no "<data folder>/keywords.txt" to move to or read; never
    // fall back to the current folder.
    if (DataFolder.isEmpty())
        return;
    // The file name is resolved against the data folder. Both the move and the read below use this
    // same path, so the file that was moved is the one that is then read.
    const QString dataFile = QDir(DataFolder).filePath(kKeywordsFile);

    // 1. Move an old copy from the program folder once; the move's result is not examined.
    const QString programFile = QDir(QCoreApplication::applicationDirPath()).filePath(kKeywordsFile);
    // Moves only when a program-folder copy exists and the data folder has none, so an existing
    // data-folder file is never overwritten by the old copy. If the move fails, the check below
    // finds no data file and returns. The program-folder copy then stays in place, and the move is
    // tried again on the next call.
    if (QFileInfo::exists(programFile) && !QFileInfo::exists(dataFile))
        static_cast<void>(MoveAFile(programFile, dataFile));

    // 2. No custom-keywords file: the colouring list stays as it is.
    if (!QFileInfo::exists(dataFile))
        return;

    // 3. Read the whole file. A failure to open or read it (or one that is no regular file or
    //    too large) leaves the list as it is.
    const FileResult<QByteArray> bytes = ReadUserFile(dataFile, MaxKeywordsFileSize);
    // The result converts to false on any failure, including the size cap MaxKeywordsFileSize, and
    // nothing is appended in that case. On success, FromAnsi decodes the bytes and they are
    // lower-cased to match the built-in list, which is lower case as well. The text is joined
    // directly after the built-in list's trailing blank, so the first custom word stays separated
    // from the last built-in one. The file's own line ends and separators are kept exactly as they
    // appear.
    if (!bytes)
        return;

    // 4. Append the lower-cased contents exactly as read (line ends stay, no separator added).
    LexerKeywords += FromAnsi(*bytes).toLower();
}

} // namespace qm
