// The browser build has no libstb.so to hold stb's code, so the implementations of the two
// headers the backend uses are compiled here from Debian's stb headers.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
