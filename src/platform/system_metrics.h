#pragma once

enum TSystemMetric { SM_CXSCREEN, SM_CYSCREEN };

// The size in pixels of the whole primary screen.
int GetSystemMetrics(TSystemMetric metric);
