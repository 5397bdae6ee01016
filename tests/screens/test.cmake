# The screens in every language the game has tables for, each language chosen through
# the locale as a desktop sets it, at one window shape each (the shapes taken in turn).
target_link_libraries(${name} PRIVATE PkgConfig::TINYXML2)
set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "KORVANE_SCREENS_LANGUAGE=english")
set(KORVANE_SCREEN_LANGUAGES
  chinese:zh_CN chinese_tradition:zh_TW french:fr_FR italian:it_IT german:de_DE
  spanish:es_ES russian:ru_RU korean:ko_KR japanese:ja_JP portuguese:pt_BR arabic:ar_EG
  turkish:tr_TR vietnamese:vi_VN indonesian:id_ID farsi:fa_IR)
set(KORVANE_SCREEN_SHAPES 720x1600 1024x1280 720x1280)
set(shape_index 0)
foreach(entry ${KORVANE_SCREEN_LANGUAGES})
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 word)
  list(GET pair 1 locale)
  math(EXPR shape_at "${shape_index} % 3")
  list(GET KORVANE_SCREEN_SHAPES ${shape_at} shape)
  math(EXPR shape_index "${shape_index} + 1")
  add_test(NAME ${name}_${word} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name}_${word} PROPERTIES TIMEOUT 600 ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LC_ALL=C.UTF-8;LANGUAGE=${locale};KORVANE_SCREENS_LANGUAGE=${word};KORVANE_SCREENS_SHAPE=${shape}")
endforeach()
