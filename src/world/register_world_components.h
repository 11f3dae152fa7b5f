#pragma once
// Makes the world's scene components known to templates, with the fields a template may set.
void RegisterWorldComponents();
