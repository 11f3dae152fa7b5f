#pragma once
// Makes every engine and game component type known to object templates. Safe to call again.
void RegisterAllComponents();
