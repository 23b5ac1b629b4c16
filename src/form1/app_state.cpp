#include "form1/app_state.h"

TAppState AppState;
