#pragma once

// Registers the scene flow, main menu and store components (idempotent).
void register_menus_types();
