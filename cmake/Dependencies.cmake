# Debian's packages, found through pkg-config and wrapped as imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(brackenmoor_dependency target module)
  string(MAKE_C_IDENTIFIER "${module}" var)
  pkg_check_modules(${var} REQUIRED IMPORTED_TARGET ${module})
  add_library(${target} ALIAS PkgConfig::${var})
endfunction()

brackenmoor_dependency(deps::sdl2 sdl2)
brackenmoor_dependency(deps::sdl2_mixer SDL2_mixer)
brackenmoor_dependency(deps::sdl2_image SDL2_image)
brackenmoor_dependency(deps::sdl2_ttf SDL2_ttf)
brackenmoor_dependency(deps::epoxy epoxy)
brackenmoor_dependency(deps::tinyxml tinyxml)
brackenmoor_dependency(deps::physfs physfs)
brackenmoor_dependency(deps::ogg ogg)
brackenmoor_dependency(deps::theoradec theoradec)
brackenmoor_dependency(deps::vorbis vorbis)
# The asset tools only.
brackenmoor_dependency(deps::theoraenc theoraenc)
brackenmoor_dependency(deps::vorbisenc vorbisenc)
brackenmoor_dependency(deps::cairo cairo)
