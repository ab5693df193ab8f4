#pragma once
// The writable folder at start, before the application reads its progress: the temporary
// files that an atomic write killed midway left there go, and a folder that cannot be made
// or written is said once, here, instead of at every save.
// Returns whether progress can be kept.
bool prepareDataFolder();
