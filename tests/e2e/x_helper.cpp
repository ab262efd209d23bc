// x_helper: what the end-to-end runs need from X beyond xdotool.
//   x_helper close WINDOW    asks the window to close the way a window manager
//                            does when the user clicks the close box (a
//                            WM_DELETE_WINDOW message); the runs have no
//                            window manager, hence no close box to click.
//   x_helper cyrillic-keys   binds the Russian letters to spare key codes
//                            (or those of multimedia keys) for good, before
//                            the program starts. Otherwise
//                            xdotool binds each letter just while typing it,
//                            and a program busy enough to read the key map
//                            after the unbinding loses that letter.
//   x_helper frame WINDOW    prints the geometry of the window's frame (the
//                            window manager's window around it, or the window
//                            itself without one) and of the screen:
//                            "X Y WIDTH HEIGHT SCREEN_WIDTH SCREEN_HEIGHT".
//   x_helper track WINDOW SECONDS
//                            prints "X Y WIDTH HEIGHT" of the frame once, then
//                            again for every change the X server makes to it,
//                            until the frame is unmapped or SECONDS have
//                            passed: every step a window really took, however
//                            busy the server, none sampled too late.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr KeySym kFirstVendorKeySym = 0x10000000;

Window WindowOf(const char* window_id) { return std::strtoul(window_id, nullptr, 0); }

// The child of the root that holds the window: its frame under a window
// manager, the window itself without one.
Window FrameOf(Display* display, Window window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return window;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

int Frame(Display* display, const char* window_id) {
  XWindowAttributes frame{};
  if (XGetWindowAttributes(display, FrameOf(display, WindowOf(window_id)), &frame) == 0) return 1;
  const Screen* screen = frame.screen;
  std::printf("%d %d %d %d %d %d\n", frame.x, frame.y, frame.width, frame.height,
              WidthOfScreen(screen), HeightOfScreen(screen));
  return 0;
}

int Track(Display* display, const char* window_id, const char* seconds) {
  const Window frame = FrameOf(display, WindowOf(window_id));
  XSelectInput(display, frame, StructureNotifyMask);
  XWindowAttributes start{};
  if (XGetWindowAttributes(display, frame, &start) == 0) return 1;
  std::printf("%d %d %d %d\n", start.x, start.y, start.width, start.height);
  std::fflush(stdout);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (std::chrono::steady_clock::now() < end) {
    if (XPending(display) == 0) {
      poll(&connection, 1, 50);
      continue;
    }
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == UnmapNotify || event.type == DestroyNotify) return 0;
    if (event.type != ConfigureNotify || event.xconfigure.window != frame) continue;
    const XConfigureEvent& c = event.xconfigure;
    std::printf("%d %d %d %d\n", c.x, c.y, c.width, c.height);
    std::fflush(stdout);
  }
  return 0;
}

int Close(Display* display, const char* window_id) {
  const Window window = WindowOf(window_id);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  return 0;
}

int BindCyrillic(Display* display) {
  // Lower and upper case of а..я, then ё.
  std::vector<std::pair<KeySym, KeySym>> letters;
  for (KeySym lower = XK_Cyrillic_yu; lower <= XK_Cyrillic_hardsign; ++lower) {
    letters.emplace_back(lower, lower + (XK_Cyrillic_YU - XK_Cyrillic_yu));
  }
  letters.emplace_back(XK_Cyrillic_io, XK_Cyrillic_IO);

  int min_code = 0, max_code = 0, per_code = 0;
  XDisplayKeycodes(display, &min_code, &max_code);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(min_code),
                                    max_code - min_code + 1, &per_code);
  std::size_t next = 0;
  for (int code = max_code; code >= min_code && next < letters.size(); --code) {
    // Key codes without symbols, or with the vendor symbols of multimedia
    // keys, which nothing here presses.
    const KeySym* syms = map + (code - min_code) * per_code;
    bool spare = true;
    for (int i = 0; i < per_code; ++i) {
      spare = spare && (syms[i] == NoSymbol || syms[i] >= kFirstVendorKeySym);
    }
    if (!spare) continue;
    KeySym pair[2] = {letters[next].first, letters[next].second};
    XChangeKeyboardMapping(display, code, 2, pair, 1);
    ++next;
  }
  XFree(map);
  if (next < letters.size()) {
    std::fprintf(stderr, "not enough spare key codes\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto is = [&](const char* command, int args) {
    return argc == args + 2 && std::strcmp(argv[1], command) == 0;
  };
  if (!is("close", 1) && !is("cyrillic-keys", 0) && !is("frame", 1) && !is("track", 2)) {
    std::fprintf(stderr,
                 "usage: %s close WINDOW | cyrillic-keys | frame WINDOW | track WINDOW SECONDS\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  int status = 0;
  if (is("close", 1)) status = Close(display, argv[2]);
  if (is("cyrillic-keys", 0)) status = BindCyrillic(display);
  if (is("frame", 1)) status = Frame(display, argv[2]);
  if (is("track", 2)) status = Track(display, argv[2], argv[3]);
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}
