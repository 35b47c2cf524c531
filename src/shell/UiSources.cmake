# The favorites, URL-list, window-tab and window-list windows: on the UI target.
if(TARGET kelvo_ui)
    target_sources(kelvo_ui PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/CAddFavoriteDlg.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CAutosaveDlg.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CFavoritesMenu.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CFavoritesTreeDlg.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CFolderTreeCtrl.cpp
        ${CMAKE_CURRENT_LIST_DIR}/COrganizeFavoritesDlg.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CShellCommands.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CUrlListCommands.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CWindowListDlg.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CWindowTabBar.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MdiWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UrlListFileDialog.cpp
    )
endif()
