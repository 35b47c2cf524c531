# The favorites, URL-list, autosave and window-registry rules: core, no Qt.
target_sources(kelvo_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ByteFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWindowRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FavoriteName.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FavoritesFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FavoritesMenuModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FavoritesOrganiser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderEntries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderTreeListing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InternetShortcut.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlListAutosave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlListFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowGeometry.cpp
)
