#pragma once

// The main window's numbers, in one place for the design, the window options, the restore and the usage hint. Sizes
// are the outer width and height in pixels, fixed numbers that follow no desktop's frame (the frame metrics the form
// takes off them are TForm's).

// The designed client area, before the restore gives the window its start-up size.
inline constexpr int DesignClientWidth = 156;
inline constexpr int DesignClientHeight = 195;

// The window options' size table, by the state after the command. "Moveable" has the caption bar; "Fixed" has none.
// A hidden filter panel cuts the window off below the list. The client area is 155 wide in every state, the caption
// bar's frame aside, so nothing inside the window moves or is cut when the caption bar comes or goes.
inline constexpr int MoveableWidth = 163;
inline constexpr int FixedWidth = 155;
inline constexpr int MoveableHeight = 249;  // the Moveable command's; showing the filters again gives 250
inline constexpr int MoveableFiltersShownHeight = 250;
inline constexpr int MoveableFiltersHiddenHeight = 155;
inline constexpr int FixedFiltersShownHeight = 218;
inline constexpr int FixedFiltersHiddenHeight = 123;

// The restore's start-up sizes, by the stored caption bar: the table's with the filters shown, so that a start
// without a stored height shows the window whole and as wide as the commands make it.
inline constexpr int StartMoveableWidth = MoveableWidth;
inline constexpr int StartMoveableHeight = MoveableHeight;
inline constexpr int StartFixedWidth = FixedWidth;
inline constexpr int StartFixedHeight = FixedFiltersShownHeight;
// What earlier versions started with, and saved, under a caption bar with no stored height: it cut the filters off,
// so a file that holds it is read as one that holds no height.
inline constexpr int EarlierStartMoveableHeight = 231;

// A stored height that the restore accepts although no command sets it.
inline constexpr int ForeignAcceptedHeight = 204;

// How long the usage hint stays on after the pointer moves over the list or the menu switches it on.
inline constexpr unsigned HintIntervalMs = 20000;
