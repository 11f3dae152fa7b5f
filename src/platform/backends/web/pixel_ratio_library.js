// The canvas's pixels per CSS pixel, which SDL's browser back end reads as the device pixel
// ratio whenever the window opens or resizes: the page's choice (web_page.js), not always the
// device's own.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    if (Module['tidecatchPixelRatio']) return Module['tidecatchPixelRatio']();
    return window.devicePixelRatio || 1.0;
  },
});
