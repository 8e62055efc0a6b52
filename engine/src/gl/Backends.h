#pragma once
// The context-owning back-ends; each gives null (after one log line) when it cannot start.
#include <memory>

#include "eng/GLBackend.h"
#include "eng/RenderBackend.h"

namespace eng::gl {

std::unique_ptr<RenderBackend> makeEglBackend(const BackendOptions& options);
std::unique_ptr<RenderBackend> makeSdlBackend(const BackendOptions& options);

}  // namespace eng::gl
