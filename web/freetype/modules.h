/* Read before each of FreeType's files in the browser build (web/build-deps.sh): its list of
   modules is ours (plimbo-ftmodule.h), so that the code of those it does not need stays out
   of the download. */
#define FT_CONFIG_MODULES_H <plimbo-ftmodule.h>
