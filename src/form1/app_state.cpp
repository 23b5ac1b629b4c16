#include "shell/app_state.h"

TAppState AppState;
