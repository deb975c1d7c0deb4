# cmake -DSOURCE_DIR=... -DOUTPUT=... -DMAJOR= -DMINOR= -DPATCH= [-DGIT=git] -P WriteProductVersion.cmake
set(text "${MAJOR}.${MINOR}.${PATCH}")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commit)
        execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(changes)
            string(APPEND commit "-changed")
        endif()
        string(APPEND text " (${commit})")
    endif()
endif()
set(header "// Written by cmake/WriteProductVersion.cmake at every build.
#ifndef PRODUCT_VERSION_H
#define PRODUCT_VERSION_H
#define PRODUCT_VERSION_MAJOR ${MAJOR}
#define PRODUCT_VERSION_MINOR ${MINOR}
#define PRODUCT_VERSION_PATCH ${PATCH}
#define PRODUCT_VERSION_TEXT \"${text}\"
#endif
")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
    file(WRITE "${OUTPUT}" "${header}")
endif()
