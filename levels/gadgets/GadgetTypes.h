#pragma once
// Registers the level gadgets and their editor fields, so level templates can place them.
void RegisterGadgetTypes();
