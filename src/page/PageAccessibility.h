#pragma once

// Makes the page's elements readable by screen readers: installs, once, the factory that
// gives the page, its labels, its frame and its month grids their accessible interfaces.
class PageAccessibility
{
public:
    static void ensureInstalled();
};
