#pragma once
// Whether a file may be handed to the dynamic loader: dlopen maps a shared
// object without reading it through, so a file cut short (a broken copy or
// download) is touched beyond its end and the process dies of SIGBUS, and a
// FIFO blocks it forever.  The check reads the headers only.

#include <string>

namespace morivo {

// A regular file holding an ELF shared object of this process's class, byte
// order and machine, long enough for its program headers and for every
// loadable segment they name.
bool IsLoadableSharedObject(const std::string& path);

}  // namespace morivo
