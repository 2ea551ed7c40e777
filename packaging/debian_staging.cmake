# Run by CPack on the files it has staged for the Debian package, before it
# packs them: what Debian asks of a package, which a plain install into a
# prefix does without.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

# gzip -9n: best compression, and no file name or time stamp inside, so
# that the package is the same from one build to the next.
function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(GLOB pages "${root}/share/man/man1/*.1")
foreach(page ${pages})
  compress("${page}")
endforeach()

file(COPY_FILE "${CPACK_PACKAGING_FILES_DIR}/changelog" "${doc}/changelog")
compress("${doc}/changelog")
# Debian compresses documents above a few KiB, as debhelper does the README.
compress("${doc}/README.md")

# The compiler's notes about itself are of no use to the package's users.
file(GLOB programs "${root}/bin/*")
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment
    --remove-section=.note "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The modes Debian expects, whatever the umask of the build and the modes
# of the checkout: directories and programs 0755, every other file 0644.
file(GLOB_RECURSE files LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(directories ${entries})
list(REMOVE_ITEM directories ${files})
set(data ${files})
list(REMOVE_ITEM data ${programs})
file(CHMOD ${directories} ${programs} PERMISSIONS OWNER_READ OWNER_WRITE
  OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${data} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
