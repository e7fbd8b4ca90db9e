#pragma once

// The skin format version this reader writes and reads: 7.00, build 5295.
inline constexpr int kSkinReaderMajor = 7;
inline constexpr int kSkinReaderMinor = 0;
inline constexpr int kSkinReaderBuild = 5295;

enum class ESkinVersionCheck {
    Accept,         // the same version and build: read on
    TooNew,         // another major version, or a newer minor or build: refuse
    AskConversion,  // an older minor or build: ask whether to convert
};

// Compares a skin's Version (major * 100 + minor) and Build with the reader's.
ESkinVersionCheck CheckSkinVersion(int nVersion, int nBuild);
