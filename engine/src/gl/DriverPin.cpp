/*
 * Lists the modules loaded at the moment of the call, picks GL drivers by parts of their path, and
 * pins each one. Modules loaded later are not covered, so the call has to come after the drivers
 * are loaded.
 */
#include "DriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <vector>

namespace eng::gl {
namespace {

bool isDriverModule(std::string_view path) {
    return path.find("/dri/") != std::string_view::npos || path.find("libgallium") != std::string_view::npos ||
           path.find("libEGL_mesa") != std::string_view::npos || path.find("libGLX_mesa") != std::string_view::npos ||
           path.find("libglapi") != std::string_view::npos;
}

}  // namespace

void keepLoadedDriversResident() {
    // The views point at the loader's own NUL-terminated names, so data() can go straight to
    // dlopen.
    std::vector<std::string_view> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && isDriverModule(info->dlpi_name))
                static_cast<std::vector<std::string_view>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD only takes another reference; RTLD_NODELETE makes it permanent.
    for (std::string_view path : drivers) dlopen(path.data(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace eng::gl
