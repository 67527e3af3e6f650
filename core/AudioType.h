#pragma once

// What a sound player plays: looping music or one-shot effects.
enum class AudioType { BGM = 0, SFX = 1 };
