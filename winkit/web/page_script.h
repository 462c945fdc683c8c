// The functions of page.js, the page's side of this backend, as C++ calls
// them. Elements are known by number; 0 is none.
#pragma once

#include <emscripten/em_macros.h>

#include <cstdint>

extern "C" {

using PenplotPageEntry = void (*)(void* context);

void penplot_page_set_state(const char* state) EM_IMPORT(penplot_page_set_state);
double penplot_page_pixel_ratio() EM_IMPORT(penplot_page_pixel_ratio);
void penplot_page_watch_ratio(int form, PenplotPageEntry entry, void* context)
    EM_IMPORT(penplot_page_watch_ratio);
char* penplot_page_query(const char* name) EM_IMPORT(penplot_page_query);
char* penplot_page_module_path() EM_IMPORT(penplot_page_module_path);
void penplot_page_set_icon(const std::uint8_t* rgba, int side) EM_IMPORT(penplot_page_set_icon);

int penplot_page_add_form(const char* caption, const char* color) EM_IMPORT(penplot_page_add_form);
void penplot_page_show(int form, bool shown) EM_IMPORT(penplot_page_show);
void penplot_page_set_size(int node, double width, double height) EM_IMPORT(penplot_page_set_size);
void penplot_page_place(int node, double left, double top, double width, double height)
    EM_IMPORT(penplot_page_place);
void penplot_page_remove(int node) EM_IMPORT(penplot_page_remove);

int penplot_page_add_button(int form, const char* caption, PenplotPageEntry entry, void* context)
    EM_IMPORT(penplot_page_add_button);
void penplot_page_set_font(int node, const char* family, double size)
    EM_IMPORT(penplot_page_set_font);
void penplot_page_focus(int node) EM_IMPORT(penplot_page_focus);

int penplot_page_add_canvas(int form) EM_IMPORT(penplot_page_add_canvas);
void penplot_page_put_pixels(int node, const std::uint8_t* rgba, int width, int height)
    EM_IMPORT(penplot_page_put_pixels);
void penplot_page_describe(int node, const char* name, int nameLength, const char* description,
                           int descriptionLength, bool announce) EM_IMPORT(penplot_page_describe);

// A measure on the page's performance timeline, from `start` to `end` (ms,
// the page's clock).
void penplot_page_measure(const char* name, double start, double end)
    EM_IMPORT(penplot_page_measure);

bool penplot_page_error_box(const char* title, const char* text) EM_IMPORT(penplot_page_error_box);
}
