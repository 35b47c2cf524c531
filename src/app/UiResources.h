#pragma once

// Makes the images and animation built into the application available (":/kelvo/…"). Safe to
// call more than once.
void LoadUiResources();
