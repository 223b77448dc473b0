'==============================================================
' printer32.bas - printer library for VUVAR
'==============================================================
'
' Functions that print through the Windows printer API: any
' font and size, text placed exactly, lines, boxes and text
' measuring - more than the lprint statement can do.
'
' The sample program below prints a page on the default printer.
' For your own program, copy the functions below "Printer
' functions", or save this file without the sample program in
' its folder and make the first line   'include printer32.bas
' The names begin with "Prn", so they do not clash with
' wrapper32.bas.
'
' A printout: get a device context (DC) with PrnDefaultDC or
' PrnDialogDC; PrnStartDoc; for each page PrnStartPage, select
' fonts made by PrnMakeFont, print with PrnText, PrnWrapText,
' PrnLine..., and PrnEndPage; then PrnEndDoc, PrnDeleteFont for
' each font and PrnDeleteDC. Positions are printer pixels from
' the upper left corner of the printable area, with 300, 600 or
' more pixels per inch: convert with PrnInchesX, PrnInchesY or
' PrnMargins (for millimetres pass mm / 25.4 as the inches).
'
'==============================================================

'----- Sample program ----------------------------------------
nomainwin
WindowWidth = 400 : WindowHeight = 140
UpperLeftX = int((DisplayWidth - WindowWidth) / 2)
UpperLeftY = int((DisplayHeight - WindowHeight) / 2)
statictext #prnDemo.info, "Printing a sample page...", 20, 30, 360, 40
open "Printer Library Sample" for window as #prnDemo
print #prnDemo, "trapclose [prnDemoQuit]"

hDC = PrnDefaultDC()
if hDC = 0 then
    notice "Printer Sample" + chr$(13) + "No default printer is set up."
    goto [prnDemoQuit]
end if
if PrnStartDoc(hDC, "VUVAR printer sample") = 0 then
    notice "Printer Sample" + chr$(13) + "The printer refused the job."
    call PrnDeleteDC hDC
    goto [prnDemoQuit]
end if
call PrnStartPage hDC
'margins of one inch from the edges of the paper
call PrnMargins hDC, 1, x1, y1, x2, y2

'the title: 20 point bold Arial, centred, underlined
hTitle = PrnMakeFont(hDC, "Arial", 20, 1, 0)
hOldFont = PrnSelectFont(hDC, hTitle)
y = PrnTextCentered(hDC, "VUVAR Printer Sample", x1, x2, y1)
call PrnLine hDC, x1, y, x2, y, 1.5
y = y + PrnLineHeight(hDC)

'the text: 12 point Times New Roman
hBody = PrnMakeFont(hDC, "Times New Roman", 12, 0, 0)
r = PrnSelectFont(hDC, hBody)
y = PrnTextLine(hDC, x1, y, "Printer: " + PrnDefaultName$())
y = PrnTextLine(hDC, x1, y, "Printed on " + date$() + " at " + time$())
y = y + PrnLineHeight(hDC)
para$ = "This page was printed with the functions of printer32.bas. " _
    + "PrnWrapText breaks a long paragraph like this one into lines " _
    + "at the right margin."
y = PrnWrapText(hDC, para$, x1, x2, y) + PrnLineHeight(hDC)

'a box one inch high with a line of text in its middle
boxBottom = y + PrnInchesY(hDC, 1)
call PrnRectangle hDC, x1, y, x2, boxBottom, 1
textY = y + int((boxBottom - y - PrnLineHeight(hDC)) / 2)
r = PrnTextCentered(hDC, "A box drawn by PrnRectangle", x1, x2, textY)

'select the first font again before the fonts are deleted
r = PrnSelectFont(hDC, hOldFont)
call PrnDeleteFont hTitle
call PrnDeleteFont hBody
call PrnEndPage hDC
call PrnEndDoc hDC
call PrnDeleteDC hDC
notice "Printer Sample" + chr$(13) + "The page was sent to the printer."

[prnDemoQuit]
    close #prnDemo
    end


'==============================================================
' Printer functions
'==============================================================

' PrnDefaultName$()
' Result: the name of the default printer, "" when none is set
function PrnDefaultName$()
    struct prDword, value as ulong
    prDword.value.struct = 256
    buf$ = space$(256) + chr$(0)
    open "winspool.drv" for dll as #prWinspool
    calldll #prWinspool, "GetDefaultPrinterA", buf$ as ptr, _
        prDword as struct, ok as boolean
    close #prWinspool
    if ok then PrnDefaultName$ = left$(buf$, instr(buf$, chr$(0)) - 1)
end function

' PrnDefaultDC()
' Result: the device context (DC) of the default printer, 0 when
'         there is none
' Uses: PrnDefaultName$
function PrnDefaultDC()
    printerName$ = PrnDefaultName$()
    if printerName$ = "" then exit function
    calldll #gdi32, "CreateDCA", "WINSPOOL" as ptr, _
        printerName$ as ptr, 0 as long, 0 as long, _
        PrnDefaultDC as ulong
end function

' PrnDialogDC(hWnd)
' Shows the print dialog (owner window hWnd, or 0) to choose the
' printer, its settings and the number of copies.
' Result: the DC of the chosen printer, 0 on Cancel
function PrnDialogDC(hWnd)
    'Windows packs this structure without gaps: 66 bytes
    struct prPrintDlg, lStructSize as ulong, hwndOwner as ulong, _
        hDevMode as ulong, hDevNames as ulong, hDC as ulong, _
        Flags as ulong, nFromPage as word, nToPage as word, _
        nMinPage as word, nMaxPage as word, nCopies as word, _
        hInstance as ulong, lCustData as ulong, _
        lpfnPrintHook as ulong, lpfnSetupHook as ulong, _
        lpPrintTemplateName as ulong, lpSetupTemplateName as ulong, _
        hPrintTemplate as ulong, hSetupTemplate as ulong
    prPrintDlg.lStructSize.struct = 66
    prPrintDlg.hwndOwner.struct = hWnd
    prPrintDlg.nCopies.struct = 1
    'PD_RETURNDC, PD_NOSELECTION, PD_NOPAGENUMS,
    'PD_USEDEVMODECOPIESANDCOLLATE and PD_HIDEPRINTTOFILE
    prPrintDlg.Flags.struct = 256 or 4 or 8 or 262144 or 1048576
    calldll #comdlg32, "PrintDlgA", prPrintDlg as struct, _
        ok as boolean
    if ok then PrnDialogDC = prPrintDlg.hDC.struct
    'free the copies of the settings that the dialog made
    hMem = prPrintDlg.hDevMode.struct
    if hMem <> 0 then
        calldll #kernel32, "GlobalFree", hMem as ulong, r as ulong
    end if
    hMem = prPrintDlg.hDevNames.struct
    if hMem <> 0 then
        calldll #kernel32, "GlobalFree", hMem as ulong, r as ulong
    end if
end function

' PrnStartDoc(hDC, docName$)
' Starts a print job under the name that the print queue shows.
' Result: the job number, 0 when the printer refused the job
function PrnStartDoc(hDC, docName$)
    struct prDocInfo, cbSize as long, lpszDocName$ as ptr, _
        lpszOutput as ulong, lpszDatatype as ulong, fwType as ulong
    prDocInfo.cbSize.struct = 20
    prDocInfo.lpszDocName$.struct = docName$
    calldll #gdi32, "StartDocA", hDC as ulong, prDocInfo as struct, _
        job as long
    if job > 0 then PrnStartDoc = job
end function

' PrnStartPage hDC  - begins a page
' PrnEndPage hDC    - sends the finished page to the printer
' PrnEndDoc hDC     - ends the job, which then prints
' PrnAbortDoc hDC   - cancels the job instead
' PrnDeleteDC hDC   - closes the printer DC after the job
sub PrnStartPage hDC
    calldll #gdi32, "StartPage", hDC as ulong, r as long
end sub

sub PrnEndPage hDC
    calldll #gdi32, "EndPage", hDC as ulong, r as long
end sub

sub PrnEndDoc hDC
    calldll #gdi32, "EndDoc", hDC as ulong, r as long
end sub

sub PrnAbortDoc hDC
    calldll #gdi32, "AbortDoc", hDC as ulong, r as long
end sub

sub PrnDeleteDC hDC
    calldll #gdi32, "DeleteDC", hDC as ulong, r as boolean
end sub

' PrnCheckPage(hDC, y, needed, topY, bottomY)
' Starts a new page when "needed" more pixels from y down would
' pass bottomY. Select the font again on the new page: some old
' drivers forget it.
' Result: y, or topY when a new page was started
' Uses: PrnEndPage, PrnStartPage
function PrnCheckPage(hDC, y, needed, topY, bottomY)
    PrnCheckPage = y
    if y + needed > bottomY then
        call PrnEndPage hDC
        call PrnStartPage hDC
        PrnCheckPage = topY
    end if
end function


'----- Page size and units -----------------------------------

' PrnCaps(hDC, index)
' Reads a property of the printer:
'     8 printable width (pixels)    10 printable height
'    88 pixels per inch across      90 pixels per inch down
'   110 paper width (pixels)       111 paper height
'   112 unprintable left edge      113 unprintable top edge
function PrnCaps(hDC, index)
    calldll #gdi32, "GetDeviceCaps", hDC as ulong, index as long, _
        PrnCaps as long
end function

' PrnInchesX(hDC, inches), PrnInchesY(hDC, inches)
' Result: the printer pixels in a distance across or down
' Uses: PrnCaps
function PrnInchesX(hDC, inches)
    PrnInchesX = int(inches * PrnCaps(hDC, 88) + 0.5)
end function

function PrnInchesY(hDC, inches)
    PrnInchesY = int(inches * PrnCaps(hDC, 90) + 0.5)
end function

' PrnMargins hDC, inches, x1, y1, x2, y2
' Finds the area inside margins measured from the edges of the
' paper. x1, y1, x2, y2 (byref) receive its upper left and lower
' right corner.
' Uses: PrnCaps, PrnInchesX, PrnInchesY
sub PrnMargins hDC, inches, byref x1, byref y1, byref x2, byref y2
    marginX = PrnInchesX(hDC, inches)
    marginY = PrnInchesY(hDC, inches)
    x1 = max(0, marginX - PrnCaps(hDC, 112))
    y1 = max(0, marginY - PrnCaps(hDC, 113))
    x2 = PrnCaps(hDC, 110) - marginX - PrnCaps(hDC, 112)
    y2 = PrnCaps(hDC, 111) - marginY - PrnCaps(hDC, 113)
    x2 = min(x2, PrnCaps(hDC, 8))
    y2 = min(y2, PrnCaps(hDC, 10))
end sub


'----- Fonts and text ----------------------------------------

' PrnMakeFont(hDC, face$, points, bold, italic)
' Makes a font for the printer: face$ like "Arial", the size in
' points, bold and italic 1 for yes, 0 for no.
' Result: the font; delete it with PrnDeleteFont after the job
' Uses: PrnCaps
function PrnMakeFont(hDC, face$, points, bold, italic)
    'a negative height asks for that height of the characters
    fontHeight = 0 - int(points * PrnCaps(hDC, 90) / 72 + 0.5)
    if bold then weight = 700 else weight = 400
    if italic then italic = 1
    calldll #gdi32, "CreateFontA", fontHeight as long, 0 as long, _
        0 as long, 0 as long, weight as long, italic as ulong, _
        0 as ulong, 0 as ulong, 1 as ulong, 0 as ulong, _
        0 as ulong, 0 as ulong, 0 as ulong, face$ as ptr, _
        PrnMakeFont as ulong
end function

' PrnSelectFont(hDC, hFont)
' Makes a font the one that text is printed in.
' Result: the font selected before
function PrnSelectFont(hDC, hFont)
    calldll #gdi32, "SelectObject", hDC as ulong, hFont as ulong, _
        PrnSelectFont as ulong
end function

' PrnDeleteFont hFont
' Deletes a font that is no longer selected.
sub PrnDeleteFont hFont
    calldll #gdi32, "DeleteObject", hFont as ulong, r as boolean
end sub

' PrnText hDC, x, y, txt$
' Prints a line of text with its upper left corner at x, y.
sub PrnText hDC, x, y, txt$
    'TRANSPARENT (1): no white box behind the letters
    calldll #gdi32, "SetBkMode", hDC as ulong, 1 as long, r as long
    n = len(txt$)
    calldll #gdi32, "TextOutA", hDC as ulong, x as long, _
        y as long, txt$ as ptr, n as long, r as boolean
end sub

' PrnTextWidth(hDC, txt$)
' Result: the width of a line of text in the selected font
function PrnTextWidth(hDC, txt$)
    struct prSize, cx as long, cy as long
    n = len(txt$)
    calldll #gdi32, "GetTextExtentPoint32A", hDC as ulong, _
        txt$ as ptr, n as long, prSize as struct, r as boolean
    PrnTextWidth = prSize.cx.struct
end function

' PrnLineHeight(hDC)
' Result: the height of a line of text in the selected font
function PrnLineHeight(hDC)
    struct prSize, cx as long, cy as long
    calldll #gdi32, "GetTextExtentPoint32A", hDC as ulong, _
        "Ay" as ptr, 2 as long, prSize as struct, r as boolean
    PrnLineHeight = prSize.cy.struct
end function

' PrnTextLine(hDC, x, y, txt$)
' PrnTextCentered(hDC, txt$, x1, x2, y)
' PrnTextRight(hDC, txt$, x2, y)
' Print a line of text at x, y; centred between x1 and x2; or
' ending at x2 (for page numbers and columns of amounts).
' Result: y of the next line
' Uses: PrnText, PrnTextWidth, PrnLineHeight
function PrnTextLine(hDC, x, y, txt$)
    call PrnText hDC, x, y, txt$
    PrnTextLine = y + PrnLineHeight(hDC)
end function

function PrnTextCentered(hDC, txt$, x1, x2, y)
    x = x1 + int((x2 - x1 - PrnTextWidth(hDC, txt$)) / 2)
    call PrnText hDC, x, y, txt$
    PrnTextCentered = y + PrnLineHeight(hDC)
end function

function PrnTextRight(hDC, txt$, x2, y)
    x = x2 - PrnTextWidth(hDC, txt$)
    call PrnText hDC, x, y, txt$
    PrnTextRight = y + PrnLineHeight(hDC)
end function

' PrnWrapText(hDC, txt$, x1, x2, y)
' Prints a paragraph from y down, broken into lines between x1
' and x2 at the blanks between its words (single blanks, no
' line ends in txt$).
' Result: y of the line after the paragraph
' Uses: PrnText, PrnTextWidth, PrnLineHeight
function PrnWrapText(hDC, txt$, x1, x2, y)
    lineHeight = PrnLineHeight(hDC)
    i = 1
    w$ = word$(txt$, i)
    while w$ <> ""
        if row$ = "" then test$ = w$ else test$ = row$ + " " + w$
        if row$ <> "" and PrnTextWidth(hDC, test$) > x2 - x1 then
            'the word does not fit: print the line so far
            call PrnText hDC, x1, y, row$
            y = y + lineHeight
            row$ = w$
        else
            row$ = test$
        end if
        i = i + 1
        w$ = word$(txt$, i)
    wend
    if row$ <> "" then
        call PrnText hDC, x1, y, row$
        y = y + lineHeight
    end if
    PrnWrapText = y
end function


'----- Lines and rectangles ----------------------------------

' PrnUsePen(hDC, points)
' Selects a new black pen, points (1/72 inch) wide, for lines
' and outlines.
' Result: the pen selected before; hand it to PrnDropPen
' Uses: PrnCaps
function PrnUsePen(hDC, points)
    penWidth = max(1, int(points * PrnCaps(hDC, 88) / 72 + 0.5))
    calldll #gdi32, "CreatePen", 0 as long, penWidth as long, _
        0 as ulong, hPen as ulong
    calldll #gdi32, "SelectObject", hDC as ulong, hPen as ulong, _
        PrnUsePen as ulong
end function

' PrnDropPen hDC, hOldPen
' Selects the pen from PrnUsePen again and deletes the new one.
sub PrnDropPen hDC, hOldPen
    calldll #gdi32, "SelectObject", hDC as ulong, _
        hOldPen as ulong, hPen as ulong
    calldll #gdi32, "DeleteObject", hPen as ulong, r as boolean
end sub

' PrnLine hDC, x1, y1, x2, y2, points
' Prints a black line from x1, y1 to x2, y2, points wide.
' Uses: PrnUsePen, PrnDropPen
sub PrnLine hDC, x1, y1, x2, y2, points
    hOldPen = PrnUsePen(hDC, points)
    calldll #gdi32, "MoveToEx", hDC as ulong, x1 as long, _
        y1 as long, 0 as long, r as boolean
    calldll #gdi32, "LineTo", hDC as ulong, x2 as long, _
        y2 as long, r as boolean
    call PrnDropPen hDC, hOldPen
end sub

' PrnRectangle hDC, x1, y1, x2, y2, points
' Prints the black outline of a rectangle, points wide, and
' leaves the inside as it is.
' Uses: PrnUsePen, PrnDropPen
sub PrnRectangle hDC, x1, y1, x2, y2, points
    hOldPen = PrnUsePen(hDC, points)
    'stock object 5 is the hollow brush
    calldll #gdi32, "GetStockObject", 5 as long, hBrush as ulong
    calldll #gdi32, "SelectObject", hDC as ulong, hBrush as ulong, _
        hOldBrush as ulong
    calldll #gdi32, "Rectangle", hDC as ulong, x1 as long, _
        y1 as long, x2 as long, y2 as long, r as boolean
    calldll #gdi32, "SelectObject", hDC as ulong, _
        hOldBrush as ulong, r as ulong
    call PrnDropPen hDC, hOldPen
end sub

'==============================================================
' end of printer32.bas
'==============================================================
