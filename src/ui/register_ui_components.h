#pragma once
// Makes the toolkit's components and the window framework's known to templates.
void RegisterUiComponents();
