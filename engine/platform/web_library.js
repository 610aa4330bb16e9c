// Keeps the runtime functions SDL's audio needs on the browser in the link (SDL calls them
// from its own JavaScript, which the linker does not see).
mergeInto(LibraryManager.library, {
  kivaro_keep_audio_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  kivaro_keep_audio_runtime: function () {},
});
