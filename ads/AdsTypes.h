#pragma once

// Registers the advertising layer's components, so scenes and templates can name them. Call
// once at start-up (tests call it again freely).
void RegisterAdsTypes();
