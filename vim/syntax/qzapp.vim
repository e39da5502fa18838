" Vim syntax file
" Language:    QZAPP script (qzapp-script(5))
" Filenames:   *.qz
" License:     MIT (SPDX-License-Identifier: MIT)
"
" Sections OBJECT=type ... END hold KEY=VALUE lines; every line outside a
" section is a comment. Outside double quotes case does not matter and
" blanks are dropped, so the patterns allow blanks and ignore case.

if exists("b:current_syntax")
  finish
endif

syntax case ignore

" Outside sections: comments. Defined first, so that a section's OBJECT line
" starts the section instead.
syntax match qzComment /^.*$/ contains=qzTodo,@Spell
syntax keyword qzTodo TODO FIXME XXX contained

syntax region qzSection matchgroup=qzSectionKey start=/^\s*object\s*=/ end=/^\s*end\s*$/
      \ contains=qzUnknownType,qzType,qzKeyLine,qzTabIndent

" The type word right after OBJECT=; one the program does not know is
" skipped by it, so it shows as an error.
syntax match qzUnknownType /\%(^\s*object\s*=\s*\)\@<=\S.*$/ contained
syntax match qzType /\%(^\s*object\s*=\s*\)\@<=\%(submenu\|selection\|info\|dos\|list\|dbfview\|batch\|filebox\|dirbox\|inputbox\|confirm\)\s*$/ contained

" KEY=VALUE. Keys that no section type knows stay plain.
syntax match qzKeyLine /^ *[^= \t]\+ *=.*$/ contained contains=qzKey,qzValue
syntax match qzKey /^ *\zs\%(nr\|size\|titel\|entry\|msg\|input\|type\|len\|var\|cmd\|clear\|file\|field\|cond\|sort\|codepage\|stop\|pause\|header\|follow\|memo\)\ze *=/ contained
syntax match qzValue /=\zs.*$/ contained contains=qzString,qzVariable,qzNumber,qzWord,qzCondOperator

" A key indented with a tab is not recognised: a tab is no blank.
syntax match qzTabIndent /^\s*\t\s*/ contained

syntax region qzString start=/"/ end=/"/ end=/$/ contained oneline
      \ contains=qzVariable,qzHotKey,qzLineBreak
syntax match qzVariable /%%\%([+-]\=\d\{1,4}\|\$\x\{1,3}\)/ contained
syntax match qzHotKey /\~[^~]*\~/ contained
syntax match qzLineBreak /|/ contained
syntax match qzNumber /\%(^\|[=,: ]\)\@<=[+-]\=\%(\d\+\|\$\x\+\)\>/ contained
syntax keyword qzWord on off de error string date time path file filemask text contained
" The operators of a COND between a quoted name and a quoted value:
" = equal, $ contains, ~ contains regardless of case.
syntax match qzCondOperator /"\@<=\s*[=$~]\s*"\@=/ contained

highlight default link qzComment Comment
highlight default link qzTodo Todo
highlight default link qzSectionKey Statement
highlight default link qzType Type
highlight default link qzUnknownType Error
highlight default link qzKey Identifier
highlight default link qzTabIndent Error
highlight default link qzString String
highlight default link qzVariable Special
highlight default link qzHotKey Underlined
highlight default link qzLineBreak SpecialChar
highlight default link qzNumber Number
highlight default link qzWord Constant
highlight default link qzCondOperator Operator

let b:current_syntax = "qzapp"
