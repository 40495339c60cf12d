# Run by CPack before it builds the package (CPACK_PRE_BUILD_SCRIPTS), over
# the files it staged: the package's Depends are what dpkg-shlibdeps finds
# for its ELF files, followed by CPACK_MORIVO_EXTRA_DEPENDS.
#
# CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would do the same, but it also
# adds postinst and postrm scripts that call ldconfig for any shared object
# under /usr/lib.  The private libraries under /usr/lib/morivo are found
# through RUNPATH and dlopen and need no ldconfig, and a package with a
# postrm script stays behind in the "rc" state after `apt-get remove`.
find_program(MORIVO_SHLIBDEPS dpkg-shlibdeps REQUIRED)

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(elf_files)
foreach(file IN LISTS staged)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND elf_files "${file}")
    endif()
  endif()
endforeach()
if(NOT elf_files)
  message(FATAL_ERROR "PackageDepends: no ELF file staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps wants a debian/control in its working folder.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/debian/control" "")
execute_process(COMMAND env LC_ALL=C ${MORIVO_SHLIBDEPS} -O ${elf_files}
  WORKING_DIRECTORY "${work}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "PackageDepends: dpkg-shlibdeps failed (${status}): ${errors}")
endif()
set(depends "${CMAKE_MATCH_1}")
if(CPACK_MORIVO_EXTRA_DEPENDS)
  string(APPEND depends ", ${CPACK_MORIVO_EXTRA_DEPENDS}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
message(STATUS "PackageDepends: ${depends}")
