// The web build's C++ library (emscripten 3.1.6) lacks
// std::make_unique_for_overwrite; the build force-includes this stand-in
// for the one file that still uses it.
#pragma once

#include <memory>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
    requires std::is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new std::remove_extent_t<T>[n]);
}
}  // namespace std
#endif
