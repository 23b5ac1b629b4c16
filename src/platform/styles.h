#pragma once

// The style values that a component holds and its peer shows.
enum TFormBorderStyle { bsNone, bsSingle };
enum TFormStyle { fsNormal, fsStayOnTop };
enum class TBevelCut { bvNone, bvLowered, bvRaised };
