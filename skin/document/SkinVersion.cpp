/*
 * Ranks a skin's version against the reader's: major first, then minor, then build.
 */
#include "skin/document/SkinVersion.h"

ESkinVersionCheck CheckSkinVersion(int nVersion, int nBuild)
{
    const int nMajor = nVersion / 100;
    const int nMinor = nVersion % 100;
    if (nMajor != kSkinReaderMajor || nMinor > kSkinReaderMinor)
        return ESkinVersionCheck::TooNew;
    // Builds are compared only within equal minors: version 700 with build 5200 ends in
    // AskConversion.
    if (nMinor == kSkinReaderMinor) {
        if (nBuild > kSkinReaderBuild)
            return ESkinVersionCheck::TooNew;
        if (nBuild == kSkinReaderBuild)
            return ESkinVersionCheck::Accept;
    }
    return ESkinVersionCheck::AskConversion;
}
