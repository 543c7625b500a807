# Shared build helpers. Sources are picked up by folder, so adding a file to an
# area needs no edit here; CONFIGURE_DEPENDS re-runs the glob on every build.
#
# The engine, the game and the app are object libraries, linked whole into one
# shared library, kavox_runtime: the registration tables that static registrars
# fill beside each class are never dropped by the linker, and the objects are
# linked once for all programs instead of once into each.

# kavox_glob(VAR dir...) collects the .cpp files below each directory.
function(kavox_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Links a program with the app, the game and the engine.
function(kavox_link_game target)
  target_link_libraries(${target} PRIVATE kavox_runtime)
endfunction()
