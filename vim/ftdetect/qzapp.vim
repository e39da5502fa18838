" QZAPP scripts: *.qz files.
autocmd BufRead,BufNewFile *.qz setfiletype qzapp
