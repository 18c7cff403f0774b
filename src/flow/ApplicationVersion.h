#pragma once

// The application's version string, shown on the boot screen.
class ApplicationVersion {
public:
    static constexpr const char* VERSION = "0.1.0";
    static const char* Text() { return VERSION; }
};
