/* The pointer's current shape on an X display, as the pixel maps of res/ draw it: a line
   "W H XHOT YHOT", then one row of text per pixel row: '.' clear, '#' dark, 'o' light. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 1;
    printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long argb = image->pixels[y * image->width + x];
            const unsigned alpha = (argb >> 24) & 0xFF;
            const unsigned grey = ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF);
            putchar(alpha < 128 ? '.' : grey < 3 * 128 ? '#' : 'o');
        }
        putchar('\n');
    }
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
