#pragma once
// The game's calls to the Android side: ads, the maker's promotion button and popup, the
// share sheet, the gallery, the language number and the title screen's back key. Each is one
// static call through the engine's native-call bridge; nothing comes back.
#include <string>

class demoClass {
public:
    static void ZelPromotion_ShowMoreButton();
    static void ZelPromotion_HideMoreButton();
    static void ZelPromotion_ShowHomeScreenPopup(bool show);
    static void getInstance();
    // Asks the application object, which makes the call.
    static void ShowFullScreenAd();
    // Shares the picture "Image_Save.png" saved in the writable folder.
    static void Open_Share_Sheet();
    static void saveToGallry(std::string name);
    static void My_LanguageCodeIs(int id);
    // Start-up hooks: they do nothing.
    static void Initialize_AdmobBanner();
    static void LoadZelPromotion();
    // Applies ScalePixels to the running scene (the banner-room report).
    static void ScaleMyView_Global();
};
