# Read by cpack for each generator. The portable zip is the folder as it runs from
# anywhere, without the marker file: whoever wants the service view adds it there.
if(CPACK_GENERATOR STREQUAL "ZIP")
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 buildTree)
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 1 projectName)
    set(CPACK_INSTALL_CMAKE_PROJECTS "${buildTree};${projectName};Runtime;/")
endif()
