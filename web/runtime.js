// Runs inside the game's module before main(). SDL 2.26 calls autoResumeAudioContext, a helper
// of newer emscripten releases: browsers start sound only after the player touches the page,
// so the audio context is resumed at the first touch, click or key.
function autoResumeAudioContext(ctx, elements) {
  var targets = elements || [document, document.getElementById('canvas')];
  var events = ['touchend', 'mouseup', 'keydown', 'pointerup'];
  function resume() {
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state === 'running') {
      targets.forEach(function (target) {
        if (target) events.forEach(function (e) { target.removeEventListener(e, resume); });
      });
    }
  }
  targets.forEach(function (target) {
    if (target) events.forEach(function (e) { target.addEventListener(e, resume); });
  });
}
