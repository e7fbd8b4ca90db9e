// The program's resources are attached to this library by the build (see
// skin/CMakeLists.txt); this file only gives the library a translation unit.
