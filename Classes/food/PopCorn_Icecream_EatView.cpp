#include "food/PopCorn_Icecream_EatView.h"

bool PopCorn_Icecream_EatView::init() { return initLevel(); }
