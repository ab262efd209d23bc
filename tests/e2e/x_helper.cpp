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
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr KeySym kFirstVendorKeySym = 0x10000000;

int Close(Display* display, const char* window_id) {
  const Window window = std::strtoul(window_id, nullptr, 0);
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
  const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  const bool keys = argc == 2 && std::strcmp(argv[1], "cyrillic-keys") == 0;
  if (!close && !keys) {
    std::fprintf(stderr, "usage: %s close WINDOW | %s cyrillic-keys\n", argv[0], argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  const int status = close ? Close(display, argv[2]) : BindCyrillic(display);
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}
