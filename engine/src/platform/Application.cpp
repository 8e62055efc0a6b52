/*
 * Keeps the current application object and the GL context attributes, both reached through static
 * calls.
 */
#include "eng/Application.h"

#include "eng/Log.h"

namespace eng {
namespace {

Application* registered = nullptr;
GLContextAttrs contextAttrs;

}  // namespace

Application::Application() {
    logAssert(registered == nullptr, "a second application replaces the first");
    registered = this;
}

Application::~Application() {
    // An older application destroyed after a newer one took its place must not clear the newer
    // one's entry.
    if (registered == this) registered = nullptr;
}

Application* Application::getInstance() { return registered; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return contextAttrs; }

}  // namespace eng
