#include "storage.h"

// The desktop's files are kept as soon as they are flushed and renamed: nothing more to do.
void Storage::saved() {}
