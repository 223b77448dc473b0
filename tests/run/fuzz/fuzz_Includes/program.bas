' A program with include lines
'include lib.inc

  'INCLUDE OTHER.bas
'include missing.inc
'include
Sub Main
End Sub
