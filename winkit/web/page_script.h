// The functions of page.js, the page's side of this backend, as C++ calls
// them. Elements are known by number; 0 is none.
#pragma once

#include <emscripten/em_macros.h>

#include <cstdint>

extern "C" {

using WinkitPageEntry = void (*)(void* context);

// "running" is set once the main form is shown; "failed" only for an error box before that.
void winkit_page_set_state(const char* state) EM_IMPORT(winkit_page_set_state);
double winkit_page_pixel_ratio() EM_IMPORT(winkit_page_pixel_ratio);
// `entry` gets no ratio, just `context`: the form reads the new one itself before asking for a new
// layout.
void winkit_page_watch_ratio(int form, WinkitPageEntry entry, void* context)
    EM_IMPORT(winkit_page_watch_ratio);
char* winkit_page_query(const char* name) EM_IMPORT(winkit_page_query);
// Made with malloc: the caller frees it.
char* winkit_page_module_path() EM_IMPORT(winkit_page_module_path);

int winkit_page_add_form(const char* caption, const char* color) EM_IMPORT(winkit_page_add_form);
void winkit_page_show(int form, bool shown) EM_IMPORT(winkit_page_show);
void winkit_page_set_size(int node, double width, double height) EM_IMPORT(winkit_page_set_size);
// In CSS pixels, hence doubles: 313 device pixels at a ratio of 1.5 are 208.67.
void winkit_page_place(int node, double left, double top, double width, double height)
    EM_IMPORT(winkit_page_place);
// A form goes before its controls, so this is still called for elements whose form has been
// removed.
void winkit_page_remove(int node) EM_IMPORT(winkit_page_remove);

int winkit_page_add_button(int form, const char* caption, WinkitPageEntry entry, void* context)
    EM_IMPORT(winkit_page_add_button);
// `size` is never negative: a font height of -16 at a ratio of 2 comes as 8.
void winkit_page_set_font(int node, const char* family, double size)
    EM_IMPORT(winkit_page_set_font);
void winkit_page_focus(int node) EM_IMPORT(winkit_page_focus);

int winkit_page_add_canvas(int form) EM_IMPORT(winkit_page_add_canvas);
// `width` and `height` count the picture's own pixels, four bytes each, not CSS pixels.
void winkit_page_put_pixels(int node, const std::uint8_t* rgba, int width, int height)
    EM_IMPORT(winkit_page_put_pixels);
// The lengths are passed because the texts are string views, which need not end in a null.
void winkit_page_describe(int node, const char* name, int nameLength, const char* description,
                          int descriptionLength, bool announce) EM_IMPORT(winkit_page_describe);

// A measure on the page's performance timeline, from `start` to `end` (ms,
// the page's clock).
void winkit_page_measure(const char* name, double start, double end) EM_IMPORT(winkit_page_measure);

bool winkit_page_error_box(const char* title, const char* text) EM_IMPORT(winkit_page_error_box);
}
