/* A stand-in for libXinerama (preloaded, under its soname) that tells Wine of two monitors on
 * one X screen twice as wide as a monitor: the primary one on the right half, a second one on
 * the left half, which Wine then puts at negative coordinates. */
#include <X11/Xlib.h>
#include <stdlib.h>

typedef struct {
    int screen_number;
    short x_org, y_org, width, height;
} XineramaScreenInfo;

Bool XineramaQueryExtension(Display* display, int* event_base, int* error_base) {
    (void)display;
    *event_base = 0;
    *error_base = 0;
    return True;
}

Status XineramaQueryVersion(Display* display, int* major, int* minor) {
    (void)display;
    *major = 1;
    *minor = 1;
    return 1;
}

Bool XineramaIsActive(Display* display) {
    (void)display;
    return True;
}

/* Freed by the caller with XFree, which is free. */
XineramaScreenInfo* XineramaQueryScreens(Display* display, int* count) {
    const short width = (short)(DisplayWidth(display, DefaultScreen(display)) / 2);
    const short height = (short)DisplayHeight(display, DefaultScreen(display));
    XineramaScreenInfo* screens = malloc(2 * sizeof *screens);
    if (screens == NULL) {
        *count = 0;
        return NULL;
    }
    screens[0] = (XineramaScreenInfo){0, width, 0, width, height};
    screens[1] = (XineramaScreenInfo){1, 0, 0, width, height};
    *count = 2;
    return screens;
}
