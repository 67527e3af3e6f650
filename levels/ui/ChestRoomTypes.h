#pragma once

// Registers the chest room's components, their scene fields and the handlers its buttons bind
// to in data (the chest i button calls ChestCtrl.SelectOneChest with the argument i).
void RegisterChestRoomTypes();
