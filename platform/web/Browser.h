#pragma once
// What the page's browser side (varnel_web.js, linked with --js-library) offers the backend,
// and, at the end, what it calls back. Paths are the page's file paths.
#include <cstdint>

extern "C" {

// Start-up: the writable storage mounted at `storageRoot` and read from IndexedDB, and every
// picture under `assetRoot` decoded; then varnel_web_prepared() is called.
void varnel_web_prepare(const char* storageRoot, const char* assetRoot);
// A file under the storage root was written or removed: kept for the next flush (a removal is stored at once).
void varnel_web_storage_changed(const char* path);
void varnel_web_storage_flush(); // the engine flushed: the changed files go to IndexedDB

// The canvas: sized to width x height pixels, or fitted into the window keeping the design's
// shape (returns width << 16 | height). `followWindow` keeps fitting it as the window changes.
void varnel_web_set_canvas_size(int width, int height);
int varnel_web_fit_canvas(int designWidth, int designHeight, int followWindow);
// 1 when the system asks for reduced motion (the prefers-reduced-motion media query).
int varnel_web_prefers_reduced_motion();
// The page's input and lifecycle handlers; without `forwardInput` they stay quiet (a script
// drives the run).
void varnel_web_listen(int forwardInput);

// Pictures decoded at start (or asked for later): the size, then the straight RGBA bytes.
int varnel_web_picture_size(const char* path, int* width, int* height);
void varnel_web_picture_copy(const char* path, std::uint8_t* rgba);
// Starts decoding a file that was not there at start; later asks find it.
void varnel_web_picture_request(const char* path);

// A font of the page's font table that is not in its files yet: fetched (from the page's cache
// when kept there) into its path, then varnel_web_font_arrived() is called; one log line when it
// cannot be fetched.
void varnel_web_font_request(const char* path);

// Effects: sound starts with the person's first tap or key (varnel_web_audio_listen).
void varnel_web_audio_listen();
void varnel_web_audio_play(const char* path);
void varnel_web_audio_pause();
void varnel_web_audio_resume();
void varnel_web_audio_shutdown();

// HTTP GET by fetch; answered through varnel_web_fetch_done(id, ...) unless cancelled.
void varnel_web_fetch(int id, const char* url);
void varnel_web_fetch_cancel_all();

// Screenshots: the canvas as a PNG file at the path, and a request to the page's watcher.
void varnel_web_screenshot(const char* path);
int varnel_web_screenshot_pending();

// The script time one frame took, kept for the page's measurements.
void varnel_web_frame_time(double milliseconds);
// The run is over with this exit status.
void varnel_web_exit(int status);
}
