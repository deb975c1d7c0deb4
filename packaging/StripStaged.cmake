# Run by cpack after staging the install, before packing: strips every DLL and program.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
foreach(binary IN LISTS binaries)
    execute_process(COMMAND "${CPACK_VIRON7_STRIP}" --strip-unneeded "${binary}")
endforeach()
