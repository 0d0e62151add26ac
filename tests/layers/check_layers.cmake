# Fails when a source file includes from a folder above its own, when a
# feature folder includes from another feature of its layer, or when a
# part of the pane or of the window includes the pane's or the window's
# header. The layers, from the top: a file may include from its own folder
# and from the folders after it in this list (main.cpp, outside every
# folder, from all of them).
cmake_policy(SET CMP0057 NEW)
set(LAYERS shell pane sidebar speech forms textpane platform platform/web platform/voice
    platform/input)
# A layer's feature folders (sidebar/history, pane/reading, ...) are peers:
# each includes its own folder, its layer's top folder and the layers below,
# never another feature of its layer. The side bar's top folder is what its
# features share, so it includes none of them; the pane's holds the pane
# itself, which wires its features together.
set(LAYERS_WIRING_THEIR_FEATURES pane)
# The owners hand their parts what they need; only these files include the
# owners' headers.
set(OWNER_HEADERS pane/BrowserPane.h shell/MainWindow.h)
set(INCLUDERS_OF_pane/BrowserPane.h "^(pane/BrowserPane\\.cpp|shell/.*)$")
set(INCLUDERS_OF_shell/MainWindow.h "^shell/.*$")

# Splits folder into its layer (the index in LAYERS, -1 for none) and its
# feature within that layer (empty for the layer's top folder).
function(place_folder folder layer_var feature_var)
  list(FIND LAYERS "${folder}" layer)
  set(feature "")
  if(layer EQUAL -1 AND folder MATCHES "^(.+)/([^/]+)$")
    list(FIND LAYERS "${CMAKE_MATCH_1}" layer)
    set(feature "${CMAKE_MATCH_2}")
  endif()
  set(${layer_var} ${layer} PARENT_SCOPE)
  set(${feature_var} "${feature}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(faults "")
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  place_folder("${folder}" own own_feature)
  if(own EQUAL -1 AND NOT folder STREQUAL "")
    string(APPEND faults "\n  ${file}: the folder ${folder} is in no layer")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    get_filename_component(target ${included} DIRECTORY)
    place_folder("${target}" layer feature)
    if(layer EQUAL -1)
      string(APPEND faults "\n  ${file}: ${included} is in no layer")
    elseif(layer LESS own)
      string(APPEND faults "\n  ${file}: ${included} is in a layer above ${folder}")
    elseif(layer EQUAL own AND NOT feature STREQUAL "" AND NOT feature STREQUAL own_feature)
      list(GET LAYERS ${own} own_layer)
      if(NOT own_feature STREQUAL "")
        string(APPEND faults "\n  ${file}: ${included} is in another feature of ${own_layer}")
      elseif(NOT own_layer IN_LIST LAYERS_WIRING_THEIR_FEATURES)
        string(APPEND faults "\n  ${file}: ${included} is in a feature of the folder it shares")
      endif()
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
