#pragma once
// The game's application object: the launch handler, the background and foreground handlers,
// the GL context attributes, and the full-screen ad the bridge asks it for.
#include "eng/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    void showFullScreenAd() override;
};

// The app-init entry: logs under the tag "main" and creates the one application object,
// which lives until the process ends.
void appInitEntry();
