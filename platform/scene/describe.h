// Light declaration for component headers: each component class declares
//   static void describe(Describe<ClassName>& d);
// and defines it in its .cpp, next to its code, including "registry.h".
#pragma once
template <class T>
class Describe;
