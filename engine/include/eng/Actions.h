#pragma once
// Every stock action.
#include "eng/Action.h"
#include "eng/ActionComposite.h"
#include "eng/ActionEase.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
