// The probe's browser side, linked with --js-library: what the page asks of the browser.
mergeInto(LibraryManager.library, {
  // Pictures: the browser decodes the bytes without colour conversion or premultiplying, so
  // the pixels are those of the file; the result lands in the given texture.
  decode_picture__deps: ['$FS', '$GL'],
  decode_picture: function(path, texture) {
    const bytes = FS.readFile(UTF8ToString(path));
    const blob = new Blob([bytes], {type: 'image/png'});
    createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
      .then(function(bmp) {
        GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
        GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bmp);
        Module['_probe_picture_ready'](bmp.width, bmp.height);
      })
      .catch(function(e) {
        console.warn('picture failed ' + e);
        Module['_probe_picture_ready'](0, 0);
      });
  },

  // Text: the browser's fonts lay out one line on a 2D canvas, uploaded into the texture.
  // Returns width << 16 | height.
  render_text__deps: ['$GL'],
  render_text: function(utf8, px, texture) {
    const text = UTF8ToString(utf8);
    const canvas = document.createElement('canvas');
    const font = px + 'px sans-serif';
    let ctx = canvas.getContext('2d');
    ctx.font = font;
    const m = ctx.measureText(text);
    canvas.width = Math.ceil(m.width) + 2;
    canvas.height = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) + 2;
    ctx.font = font;  // resizing the canvas resets its state
    ctx.textBaseline = 'top';
    ctx.fillStyle = 'white';
    ctx.fillText(text, 1, 1);
    GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, canvas);
    return (canvas.width << 16) | canvas.height;
  },

  // The persistent storage: an IndexedDB-backed folder, read from the database before use and
  // written back after each change.
  mount_storage__deps: ['$FS', '$IDBFS'],
  mount_storage: function() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    FS.syncfs(true, function(err) { Module['_probe_storage_loaded'](err ? 1 : 0); });
  },
  save_storage__deps: ['$FS'],
  save_storage: function() {
    FS.syncfs(false, function(err) { Module['_probe_storage_saved'](err ? 1 : 0); });
  },
});
