# The maker's identity: build settings that the window (ui/) and the page (web/) show in their
# header, checked once here.
set(FENDU_MAKER_COMPANY "Fendu Instruments" CACHE STRING
    "Maker's company name in Latin letters (label under the title)")
set(FENDU_MAKER_BRAND "分度" CACHE STRING
    "Maker's brand name in Chinese (small label in the header)")
set(FENDU_MAKER_URL "https://fendu.example" CACHE STRING
    "Maker's web address, http:// or https://; the link label shows it and opens it")
set(FENDU_MAKER_LOGO
    "${PROJECT_SOURCE_DIR}/ui/resources/fendu-logo.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-logo@2x.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-logo@3x.png"
    CACHE STRING
    "Maker's logo: one picture, or a ;-list of the same picture at several resolutions (PNG or JPEG)")
set(FENDU_MAKER_ICON
    "${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-16.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-24.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-32.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-48.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-64.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-128.png;${PROJECT_SOURCE_DIR}/ui/resources/fendu-icon-256.png"
    CACHE STRING
    "Window icon: one square picture, or a ;-list of it at several sizes (PNG or JPEG)")

if(NOT FENDU_MAKER_URL MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://[^/?#]")
    message(FATAL_ERROR
        "FENDU_MAKER_URL must be an http:// or https:// address with a host, not '${FENDU_MAKER_URL}'")
endif()
if(FENDU_MAKER_URL MATCHES "[ \t\r\n\"<>\\\\]")
    message(FATAL_ERROR "FENDU_MAKER_URL must not contain blanks, quotes, angle brackets or backslashes")
endif()
foreach(setting FENDU_MAKER_COMPANY FENDU_MAKER_BRAND)
    if(${setting} MATCHES "[\r\n]")
        message(FATAL_ERROR "${setting} must be a single line")
    endif()
endforeach()
foreach(setting FENDU_MAKER_LOGO FENDU_MAKER_ICON)
    if(NOT ${setting})
        message(FATAL_ERROR "${setting} names no picture")
    endif()
    foreach(picture IN LISTS ${setting})
        if(NOT EXISTS "${picture}")
            message(FATAL_ERROR "${setting}: no such picture: ${picture}")
        endif()
    endforeach()
endforeach()
