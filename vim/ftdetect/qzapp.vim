" QZAPP scripts: *.qz files.
" SPDX-License-Identifier: MIT
autocmd BufRead,BufNewFile *.qz setfiletype qzapp
