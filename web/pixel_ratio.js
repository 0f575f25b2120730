// The screen's pixels per CSS pixel that the game draws at: the page's own choice
// (Module.plimboPixelRatio, web/index.html), which keeps a dense phone's canvas to a size
// its browser draws at the display's pace; the display's own ratio without a page.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    if (Module['plimboPixelRatio']) return Module['plimboPixelRatio']();
    return window.devicePixelRatio || 1.0;
  },
});
