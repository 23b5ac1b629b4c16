#pragma once

enum TSystemMetric { SM_CXSCREEN, SM_CYSCREEN };

// The size in pixels of the primary monitor.
int GetSystemMetrics(TSystemMetric metric);
