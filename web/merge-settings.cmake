# cmake -DBASE=assets/settings.json -DOVER=web/settings.json -DOUT=file -P merge-settings.cmake
# The build's settings with an edition's own values put over them: the browser's (a page
# opens web pages, not a software centre, and shows no adverts) or the desktop package's.
file(READ ${BASE} base)
file(READ ${OVER} over)
string(JSON n LENGTH "${over}")
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON key MEMBER "${over}" ${i})
  string(JSON value GET "${over}" "${key}")
  string(JSON base SET "${base}" "${key}" "\"${value}\"")
endforeach()
file(WRITE ${OUT}.tmp "${base}\n")
file(RENAME ${OUT}.tmp ${OUT})
