#pragma once
// What the main window can show of the layout values kept in the settings:
// a hand-edited or damaged file (MemoHeight=100000, MemoWidth=-1) must not
// squeeze the grid to nothing, nor be saved back as whatever the widgets
// made of it.  The settings are clamped when read; the window fits the
// bottom area again to the room it really has, which may be less than the
// stored size once the window is fitted to the screen.

namespace morivo {

// Window coordinates and sizes: X11 keeps them in 16 bits.
inline constexpr int kMaxWindowExtent = 32767;
// The smallest window, grid and todo list that still show something.
inline constexpr int kMinWindowExtent = 100;
inline constexpr int kMinGridExtent = 100;
inline constexpr int kMinTodoListExtent = 100;

// A left or top edge of a window.
int FittedWindowPosition(int position);
// A width or height of the main window.
int FittedWindowExtent(int extent);
// Any other stored width or height: the find dialog's (0: never placed
// yet), a toolbar band's.
int FittedExtent(int extent);
// The height of the bottom area (free memo and todo list) under a grid that
// shares `room` pixels with it.
int FittedBottomAreaHeight(int height, int room);
// The width of the free memo area beside a todo list that shares `room`
// pixels with it.
int FittedFreeMemoWidth(int width, int room);

}  // namespace morivo
