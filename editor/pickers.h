// pickers.h -- the tile, item and enemy pickers below y = 250 and picking from them
#pragma once

namespace editor {

// Each draws its grid straight onto the screen and records every square in its hit table.
void shw_tiles();   // tiles 175..510, opaque, 17-pixel pitch
void shw_powers();  // items 139..173, 20-pixel pitch, with the power-up legend below
void shw_nmes();    // the 14 enemy types' first sprites, 64-pixel pitch

// Each looks the pointer up in its hit table and, on a hit, makes that object the pick and the pointer.
void grab_tile();
void grab_power();
void grab_nme();

}  // namespace editor
