# Run by CPack on the Debian package it has made, before it copies it out
# of its staging folder: writes the package's Installed-Size again as
# dpkg-gencontrol counts it, each file's size in KiB rounded up and 1 for
# each directory. CPack adds up the sizes of the directories as the file
# system reports them (4096 bytes each on ext4, a few tens on tmpfs), so
# that the same files came to 83 on one and 56 on the other. The ar
# archive is written again too: CPack gives its headers the modes the
# umask gave its files.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# pad(VAR TEXT WIDTH): TEXT with blanks after it to WIDTH characters.
function(pad var text width)
  string(LENGTH "${text}" length)
  math(EXPR blanks "${width} - ${length}")
  string(REPEAT " " ${blanks} fill)
  set(${var} "${text}${fill}" PARENT_SCOPE)
endfunction()

# The time CPack gave the members: SOURCE_DATE_EPOCH, or now without it.
string(TIMESTAMP epoch "%s" UTC)

list(FILTER CPACK_PACKAGE_FILES INCLUDE REGEX "\\.deb$")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/installed-size")
  file(REMOVE_RECURSE "${work}")
  file(ARCHIVE_EXTRACT INPUT "${deb}" DESTINATION "${work}")
  file(GLOB data_tar "${work}/data.tar*")
  file(ARCHIVE_EXTRACT INPUT "${data_tar}" DESTINATION "${work}/data")
  file(ARCHIVE_EXTRACT INPUT "${work}/control.tar.gz"
    DESTINATION "${work}/control")

  set(size 0)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${work}/data/*")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
      math(EXPR size "${size} + 1")
    else()
      file(SIZE "${entry}" bytes)
      math(EXPR size "${size} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()

  set(field "(^|\n)Installed-Size: [0-9]+\n")
  file(READ "${work}/control/control" control)
  if(NOT control MATCHES "${field}")
    message(FATAL_ERROR "no Installed-Size in the control file of ${deb}")
  endif()
  string(REGEX REPLACE "${field}" "\\1Installed-Size: ${size}\n" control
    "${control}")
  file(WRITE "${work}/control/control" "${control}")

  # The control members packed again: owned by root, dated as CPack dated
  # them, the maintainer scripts 0755 and the rest 0644.
  file(GLOB members RELATIVE "${work}/control" "${work}/control/*")
  foreach(member IN LISTS members)
    if(member MATCHES "^(preinst|postinst|prerm|postrm|config)$")
      file(CHMOD "${work}/control/${member}" PERMISSIONS OWNER_READ
        OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
        WORLD_EXECUTE)
    else()
      file(CHMOD "${work}/control/${member}"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
  list(TRANSFORM members PREPEND "./")
  execute_process(COMMAND tar --create --format=gnu --owner=root:0
      --group=root:0 --mtime=@${epoch} --file=control.tar ${members}
    WORKING_DIRECTORY "${work}/control" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gzip -9n control.tar
    WORKING_DIRECTORY "${work}/control" COMMAND_ERROR_IS_FATAL ANY)
  file(RENAME "${work}/control/control.tar.gz" "${work}/control.tar.gz")

  # The ar archive around the three members: a header of fixed-width
  # fields for each (owner 0, mode 0644), and a line feed after a member
  # of odd size.
  file(WRITE "${work}/ar.magic" "!<arch>\n")
  file(WRITE "${work}/ar.pad" "\n")
  set(pieces "${work}/ar.magic")
  get_filename_component(data_name "${data_tar}" NAME)
  foreach(member IN ITEMS debian-binary control.tar.gz ${data_name})
    file(SIZE "${work}/${member}" bytes)
    pad(name "${member}" 16)
    pad(time "${epoch}" 12)
    pad(owner "0" 6)
    pad(mode "100644" 8)
    pad(length "${bytes}" 10)
    file(WRITE "${work}/${member}.header"
      "${name}${time}${owner}${owner}${mode}${length}`\n")
    list(APPEND pieces "${work}/${member}.header" "${work}/${member}")
    math(EXPR odd "${bytes} % 2")
    if(odd)
      list(APPEND pieces "${work}/ar.pad")
    endif()
  endforeach()
  execute_process(COMMAND cat ${pieces} OUTPUT_FILE "${work}/package.deb"
    COMMAND_ERROR_IS_FATAL ANY)
  file(RENAME "${work}/package.deb" "${deb}")
  file(REMOVE_RECURSE "${work}")
endforeach()
