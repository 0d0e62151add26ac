# Fails when a source file includes from a folder above its own, or when a
# part of the pane or of the window includes the pane's or the window's
# header. The layers, from the top: a file may include from its own folder
# and from the folders after it in this list (main.cpp, outside every
# folder, from all of them).
set(LAYERS shell pane sidebar speech forms textpane platform platform/web platform/voice
    platform/input)
# The owners hand their parts what they need; only these files include the
# owners' headers.
set(OWNER_HEADERS pane/BrowserPane.h shell/MainWindow.h)
set(INCLUDERS_OF_pane/BrowserPane.h "^(pane/BrowserPane\\.cpp|shell/.*)$")
set(INCLUDERS_OF_shell/MainWindow.h "^shell/.*$")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(faults "")
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  list(FIND LAYERS "${folder}" own)
  if(own EQUAL -1 AND NOT folder STREQUAL "")
    string(APPEND faults "\n  ${file}: the folder ${folder} is in no layer")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    get_filename_component(target ${included} DIRECTORY)
    list(FIND LAYERS "${target}" layer)
    if(layer EQUAL -1)
      string(APPEND faults "\n  ${file}: ${included} is in no layer")
    elseif(layer LESS own)
      string(APPEND faults "\n  ${file}: ${included} is in a layer above ${folder}")
    endif()
    list(FIND OWNER_HEADERS "${included}" owner)
    if(owner GREATER -1 AND NOT folder STREQUAL ""
       AND NOT file MATCHES "${INCLUDERS_OF_${included}}")
      string(APPEND faults "\n  ${file}: a part may not include its owner's ${included}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the layers:${faults}")
endif()
