# Sourced by the build scripts, with $root the checkout: every compile goes
# through ccache, its cache outside the tree, so a second run on the same
# machine compiles only what changed.
export CCACHE_DIR="${TARVIK_CCACHE_DIR:-$HOME/.cache/tarvik-client/ccache}"
# Paths inside the checkout count relative to it, so a fresh checkout elsewhere
# (as CI makes) finds the objects of an earlier one.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# The builds precompile headers: ccache cannot see through them which macros
# and time stamps a file uses, and a fresh checkout's headers are all new.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Each file's hash is kept by inode and time stamps, so a precompiled header
# (up to 200 MB) is hashed once, not once for every file that includes it.
export CCACHE_INODECACHE=1
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
