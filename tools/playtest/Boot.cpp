#include "Boot.h"

#include "eng/Application.h"
#include "eng/Log.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"

namespace playtest {

// As the platform starts the game: the app-init entry makes the application object, then the
// GL context attributes and the launch handler (through the harness, so that going to the
// background and back reaches the application too).
void boot(eng::harness::Harness& harness) {
    resetGlobals();
    appInitEntry();
    eng::Application* app = eng::Application::getInstance();
    if (!app) {
        eng::log("playtest: the app-init entry made no application");
        return;
    }
    harness.launch(*app);
}

}  // namespace playtest
