/* What the X server shows of the program, as the pixel maps of res/ draw it: '.' clear,
   '#' black, 'o' white, 'g' grey, 'r' red, 'b' blue (the nearest of them).
     xpixels cursor        the pointer's current shape, after a line "W H XHOT YHOT"
     xpixels icon WINDOW   the 32 x 32 image of the window's _NET_WM_ICON (the icon a taskbar
                           and a task switcher show)
     xpixels window WINDOW what the window shows on the screen, after a line "W H" */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char Pixel(unsigned long argb) {
    static const struct {
        char c;
        int r, g, b;
    } palette[] = {
        {'#', 0, 0, 0},   {'o', 255, 255, 255}, {'g', 192, 192, 192},
        {'r', 220, 0, 0}, {'b', 0, 0, 128},
    };
    if (((argb >> 24) & 0xFF) < 128) return '.';
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    char best = '#';
    long bestDistance = -1;
    for (size_t i = 0; i < sizeof palette / sizeof palette[0]; ++i) {
        const long dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = palette[i].c;
        }
    }
    return best;
}

static void PrintMap(const unsigned long* pixels, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) putchar(Pixel(pixels[y * width + x]));
        putchar('\n');
    }
}

static int PrintCursor(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 1;
    printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    PrintMap(image->pixels, image->width, image->height);
    XFree(image);
    return 0;
}

static int PrintIcon(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = NULL;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &left, &data) != Success ||
        !data) {
        return 1;
    }
    /* width, height, then the pixels, for each image in turn */
    const unsigned long* values = (const unsigned long*)data;
    for (unsigned long at = 0; at + 2 <= count;) {
        const unsigned long width = values[at], height = values[at + 1];
        if (width == 32 && height == 32 && at + 2 + width * height <= count) {
            PrintMap(values + at + 2, 32, 32);
            XFree(data);
            return 0;
        }
        at += 2 + width * height;
    }
    XFree(data);
    return 1;
}

static int PrintWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return 1;
    }
    const int width = attributes.width, height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return 1;
    unsigned long* pixels = malloc(sizeof *pixels * (size_t)width * (size_t)height);
    if (!pixels) {
        XDestroyImage(image);
        return 1;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[y * width + x] = 0xFF000000ul | (XGetPixel(image, x, y) & 0xFFFFFFul);
        }
    }
    printf("%d %d\n", width, height);
    PrintMap(pixels, width, height);
    free(pixels);
    XDestroyImage(image);
    return 0;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    int status = 2;
    if (argc == 2 && strcmp(argv[1], "cursor") == 0) status = PrintCursor(display);
    if (argc == 3 && strcmp(argv[1], "icon") == 0) {
        status = PrintIcon(display, (Window)strtoul(argv[2], NULL, 0));
    }
    if (argc == 3 && strcmp(argv[1], "window") == 0) {
        status = PrintWindow(display, (Window)strtoul(argv[2], NULL, 0));
    }
    XCloseDisplay(display);
    return status;
}
